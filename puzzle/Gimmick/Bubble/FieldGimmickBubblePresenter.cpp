#include "puzzle/Gimmick/Bubble/FieldGimmickBubblePresenter.h"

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
    for (int line = 0; line < static_cast<int>(lines.size()); ++line)
    {
        for (int row = 0; row < lines[line]->Count(); ++row)
        {
            auto piece = lines[line]->PieceAt(row);
            if (!piece || !TesselInGameUtility::IsNormalPiece(piece->Type()) ||
                _model.Layers({line, row}) > 0)
            {
                continue;
            }
            const FieldCell around[] = {{line - 1, row}, {line + 1, row}, {line, row - 1}, {line, row + 1}};
            for (auto cell : around)
            {
                if (_model.Layers(cell) > 0)
                {
                    _model.AddBubble({line, row});
                    return;
                }
            }
        }
    }
}

} // namespace Tessel
