/*
 * Takes bubble layers as pieces leave and lets bubbles spread at the end of a move. Both share a
 * flag that says whether a bubble popped since the last ActivateBubble.
 */
#include "puzzle/Gimmick/Bubble/FieldGimmickBubblePresenter.h"

#include "puzzle/Field/ForEachPiece.h"
#include "puzzle/Line/FieldLinePresenter.h"
#include "puzzle/TesselInGameUtility.h"

namespace Tessel
{

bool FieldGimmickBubblePresenter::RemoveBubble(FieldCell cell, bool& popped)
{
    popped = false;
    if (_model.Layers(cell) == 0)
    {
        return false;
    }
    popped = _model.RemoveBubble(cell);
    // Accumulates over the move, so a later removal cannot undo an earlier pop. Taking one of two
    // layers does not count and leaves spreading possible.
    _poppedThisMove |= popped;
    return true;
}

void FieldGimmickBubblePresenter::ActivateBubble(const FieldLines& lines)
{
    bool spread = !_poppedThisMove && !_model.IsEmpty();
    _poppedThisMove = false;
    if (!spread)
    {
        return;
    }
    ForEachPiece(
        lines,
        [this](FieldCell cell, const FieldPiecePtr& piece)
        {
            if (!TesselInGameUtility::IsNormalPiece(piece->Type()) || _model.Layers(cell) > 0)
            {
                return true;
            }
            auto [line, row] = cell;
            const FieldCell around[] = {{line - 1, row}, {line + 1, row}, {line, row - 1}, {line, row + 1}};
            for (auto next : around)
            {
                if (_model.Layers(next) > 0)
                {
                    _model.AddBubble(cell);
                    // Stops the walk; otherwise the new bubble could spread again in the same
                    // pass.
                    return false;
                }
            }
            return true;
        });
}

} // namespace Tessel
