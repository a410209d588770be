#pragma once

#include "puzzle/Field/FieldLines.h"
#include "puzzle/Special/FieldSpecialModel.h"

#include <functional>

namespace Tessel
{

// Places the specials of a move and hands out their effects in order. A chain's announced
// special is created where its last piece stood: a line or cross effect is queued to fire
// with the move's other effects; Bomb3x3 and Rainbow insert a Bomb or Rainbow piece there,
// to be linked later. Specials reached by an effect are queued too, so effects chain until
// the queue is empty.
class FieldSpecialPresenter
{
public:
    void SetLines(const FieldLines* lines) { _lines = lines; }

    void AddSpecialPiece(SpecialPieceType type, FieldCell cell, std::function<void()> onCompleted);
    // A line or cross effect object.
    void AddEffectPiece(SpecialPieceType type, FieldCell cell);
    void AddBombEffectPiece(SpecialPieceType type, FieldCell cell);
    // RainbowBomb clears with the bomb effect.
    void AddRainbowEffectPiece(SpecialPieceType type, FieldCell cell);
    // The special piece standing in the cell fires later in the move (once per move).
    void EnqueueSpecialPiece(FieldCell cell);
    // The next effect to fire.
    std::optional<SpecialEffect> ActivateSpecialPiece() { return _model.DequeueEffect(); }
    // Every Bomb and Rainbow on the board is queued (the clear sequence).
    void ActivateAllSpecialPieces();
    bool HasSpecialPiece(FieldCell cell) const;
    SpecialPieceType GetSpecialPieceType(FieldCell cell) const;
    void ClearEffect() { _model.Clear(); }

    FieldSpecialModel& Model() { return _model; }
    const FieldSpecialModel& Model() const { return _model; }

private:
    const FieldLines* _lines = nullptr;
    FieldSpecialModel _model;
};

} // namespace Tessel
