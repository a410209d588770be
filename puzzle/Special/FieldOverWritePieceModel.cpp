/*
 * Finds the pieces a generating skill recolours, in two steps: the pattern function turns the
 * skill into board cells, and SetPieceStack turns those cells into pieces. Both only collect, so
 * the caller sets the new type. The square itself comes from FieldRemovePieceModel, which keeps
 * both models' geometry the same.
 */
#include "puzzle/Special/FieldOverWritePieceModel.h"

#include "puzzle/Special/FieldRemovePieceModel.h"
#include "puzzle/TesselInGameUtility.h"

namespace Tessel
{

std::vector<FieldCell> FieldOverWritePieceModel::GetSkillOverWritePiecePattern(SkillType type,
                                                                               const FieldLines& lines,
                                                                               FieldCell origin)
{
    std::vector<FieldCell> cells;
    switch (type)
    {
    case SkillType::GeneratePiece2:
        SetSpecificFieldPieceSquareOverWrite(cells, lines, origin, 2);
        break;
    case SkillType::GeneratePiece3:
        SetSpecificFieldPieceSquareOverWrite(cells, lines, origin, 3);
        break;
    case SkillType::GeneratePiece5:
        SetSpecificFieldPieceSquareOverWrite(cells, lines, origin, 5);
        break;
    default:
        break;
    }
    return cells;
}

void FieldOverWritePieceModel::SetSpecificFieldPieceSquareOverWrite(std::vector<FieldCell>& cells,
                                                                    const FieldLines& lines, FieldCell origin,
                                                                    int length)
{
    FieldRemovePieceModel::SetSquareRemove(cells, lines, origin, length);
}

void FieldOverWritePieceModel::SetPieceStack(std::vector<FieldPiecePtr>& pieceStack,
                                             const std::vector<FieldCell>& cells, const FieldLines& lines)
{
    for (auto [line, row] : cells)
    {
        auto piece = PieceAt(lines, line, row);
        // Cells without a piece are passed over, and obstacles or specials keep their type.
        if (piece && TesselInGameUtility::IsNormalPiece(piece->Type()))
        {
            pieceStack.push_back(piece);
        }
    }
}

} // namespace Tessel
