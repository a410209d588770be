#pragma once

#include "puzzle/Piece/FieldPiecePresenter.h"
#include "puzzle/Piece/IBreakablePiecePresenter.h"

namespace Tessel
{

// Corn and Dust obstacles. A hit turns Corn3 into Corn2 and Corn2 into Corn1 (playing
// Damage); a hit on Corn1 or Dust breaks the obstacle (playing Get), and the field takes it
// off the board.
class BreakablePiecePresenter : public FieldPiecePresenter, public IBreakablePiecePresenter
{
public:
    using FieldPiecePresenter::FieldPiecePresenter;

    bool CanBreak() const override { return _canBreak && !_temporaryBreak && !_isBroken; }
    bool TemporaryBreak() const override { return _temporaryBreak; }
    void Break(std::function<void()> onCompleted) override;
    void ForceBreak(std::function<void()> onCompleted) override;
    void SetBreak(bool canBreak) override { _canBreak = canBreak; }
    void SetTemporaryBreak(bool temporaryBreak) override { _temporaryBreak = temporaryBreak; }
    bool IsBroken() const override { return _isBroken; }

private:
    bool _canBreak = true;
    bool _temporaryBreak = false;
    bool _isBroken = false;
};

} // namespace Tessel
