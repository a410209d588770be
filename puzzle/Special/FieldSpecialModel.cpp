/*
 * Keeps each effect twice, in the list of placed effects and in the firing queue, so that
 * dequeuing one leaves its placed entry until Clear.
 */
#include "puzzle/Special/FieldSpecialModel.h"

#include <algorithm>

namespace Tessel
{

void FieldSpecialModel::AddEffect(const SpecialEffect& effect)
{
    _placedEffects.push_back(effect);
    _queue.push_back(effect);
}

std::optional<SpecialEffect> FieldSpecialModel::DequeueEffect()
{
    if (_queue.empty())
    {
        return std::nullopt;
    }
    auto effect = _queue.front();
    _queue.pop_front();
    // Remembered past Clear, as are the created counts; an empty queue leaves it unchanged.
    _previousType = effect.Type;
    return effect;
}

void FieldSpecialModel::Clear()
{
    _placedEffects.clear();
    _queue.clear();
    _queuedPieces.clear();
}

bool FieldSpecialModel::IsQueued(const IFieldPiecePresenter* piece) const
{
    // Compares addresses, so two pieces of the same kind stay distinct.
    return std::find(_queuedPieces.begin(), _queuedPieces.end(), piece) != _queuedPieces.end();
}

int FieldSpecialModel::CreatedCount(SpecialPieceType type) const
{
    auto it = _createdCounts.find(type);
    return it == _createdCounts.end() ? 0 : it->second;
}

} // namespace Tessel
