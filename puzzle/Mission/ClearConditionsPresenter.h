#pragma once

#include "puzzle/Mission/ClearConditionsModel.h"
#include "puzzle/Piece/IFieldPiecePresenter.h"
#include "puzzle/Vector2.h"

#include <functional>

namespace Tessel
{

// The goal display: removed pieces with a goal fly to its counter and count when they land;
// the score and the boss's damage are followed as they change; it answers whether every
// goal is met. Main thread.
class ClearConditionsPresenter
{
public:
    // Where the goal counters stand, in field units.
    static constexpr Vector2 ClearConditionsPosition{-200.0f, 600.0f};

    ClearConditionsModel& Model() { return _model; }
    const ClearConditionsModel& Model() const { return _model; }

    // The goal the piece counts for, None when the stage has none for it.
    ClearConditionsType GetPieceClearConditionsType(const IFieldPiecePresenter& piece) const
    {
        return _model.GetPieceClearConditionsType(piece.Type());
    }
    // The piece flies to its goal's counter, which counts it when it lands.
    void MoveClearConditionsPos(const FieldPiecePtr& piece, ClearConditionsType condition,
                                std::function<void()> onCompleted);
    void UpdateScore(int score) { _model.SetScore(score); }
    // Follows the damage of the stage's boss (nothing without one).
    void UpdateBossDamage(const FieldPiecePtr& boss);
    bool IsCompleted() const { return _model.IsCompleted(); }

private:
    ClearConditionsModel _model;
};

} // namespace Tessel
