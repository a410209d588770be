/*
 * Picks out rescue pieces with nothing under them by comparing their row with the lowest occupied
 * slot of the lines they span. Nothing is changed; the caller removes what is returned.
 */
#include "puzzle/Rescue/FieldRescueModel.h"

#include "puzzle/Field/ForEachPiece.h"
#include "puzzle/Piece/IRescuePiecePresenter.h"

namespace Tessel
{

std::vector<FieldPiecePtr> FieldRescueModel::FindRescuedPieces(const FieldLines& lines)
{
    std::vector<FieldPiecePtr> rescued;
    ForEachPiece(lines,
                 [&](FieldCell cell, const FieldPiecePtr& piece)
                 {
                     if (piece->Type() != FieldPieceType::Cat && piece->Type() != FieldPieceType::Yarrel)
                     {
                         return;
                     }
                     auto rescue = GetPieceFacet<IRescuePiecePresenter>(piece);
                     if (!rescue)
                     {
                         return;
                     }
                     auto [line, row] = cell;
                     for (int dl = 0; dl < rescue->Width(); ++dl)
                     {
                         if (line + dl >= static_cast<int>(lines.size()) ||
                             lines[line + dl]->Model().LowestOccupiedSlot() != row)
                         {
                             return;
                         }
                     }
                     rescued.push_back(piece);
                 });
    return rescued;
}

} // namespace Tessel
