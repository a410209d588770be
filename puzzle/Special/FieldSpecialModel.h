#pragma once

#include "puzzle/Special/SpecialEffect.h"

#include <deque>
#include <map>
#include <optional>
#include <vector>

namespace Tessel
{

// The effects of the current move: the effect objects placed on the board, the queue of
// effects waiting to fire (first in, first out), the effect fired last, and how many
// specials each kind the stage created.
class FieldSpecialModel
{
public:
    void AddEffect(const SpecialEffect& effect);
    bool HasQueuedEffect() const { return !_queue.empty(); }
    std::optional<SpecialEffect> DequeueEffect();
    const std::vector<SpecialEffect>& PlacedEffects() const { return _placedEffects; }
    SpecialPieceType PreviousType() const { return _previousType; }
    void Clear();

    // Whether the piece's effect was queued during this move already.
    bool IsQueued(const IFieldPiecePresenter* piece) const;
    void MarkQueued(const IFieldPiecePresenter* piece) { _queuedPieces.push_back(piece); }

    void CountCreated(SpecialPieceType type) { ++_createdCounts[type]; }
    int CreatedCount(SpecialPieceType type) const;

private:
    std::vector<SpecialEffect> _placedEffects;
    std::deque<SpecialEffect> _queue;
    std::vector<const IFieldPiecePresenter*> _queuedPieces;
    SpecialPieceType _previousType = SpecialPieceType::None;
    std::map<SpecialPieceType, int> _createdCounts;
};

} // namespace Tessel
