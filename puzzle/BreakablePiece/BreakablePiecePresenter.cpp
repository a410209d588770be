/*
 * Plays out one hit on an obstacle: its type drops a stage or the piece breaks, and the callback
 * travels on to the animation that shows it.
 */
#include "puzzle/BreakablePiece/BreakablePiecePresenter.h"

namespace Tessel
{

void BreakablePiecePresenter::Break(std::function<void()> onCompleted)
{
    if (!CanBreak())
    {
        if (onCompleted)
        {
            onCompleted();
        }
        return;
    }
    // From here CanBreak() is false until SetTemporaryBreak(false) is called, so a Corn3 hit twice
    // in between drops only to Corn2.
    _temporaryBreak = true;
    switch (Type())
    {
    case FieldPieceType::Corn3:
        SetType(FieldPieceType::Corn2);
        Play(FieldPieceAnim::Damage, std::move(onCompleted));
        break;
    case FieldPieceType::Corn2:
        SetType(FieldPieceType::Corn1);
        Play(FieldPieceAnim::Damage, std::move(onCompleted));
        break;
    default:
        ForceBreak(std::move(onCompleted));
        break;
    }
}

void BreakablePiecePresenter::ForceBreak(std::function<void()> onCompleted)
{
    _isBroken = true;
    Play(FieldPieceAnim::Get, std::move(onCompleted));
}

} // namespace Tessel
