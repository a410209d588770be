/*
 * Finds the garage that takes in a removed kind of piece by walking the board and stopping at the
 * first match. The result is null when the kind is None or no unfilled garage wants it, so callers
 * must check it.
 */
#include "puzzle/Gimmick/Garage/FieldGimmickGaragePresenter.h"

#include "puzzle/Field/ForEachPiece.h"
#include "puzzle/Line/FieldLinePresenter.h"

namespace Tessel
{

std::shared_ptr<GaragePiecePresenter> FieldGimmickGaragePresenter::SelectGarage(const FieldLines& lines,
                                                                                FieldPieceType kind)
{
    if (kind == FieldPieceType::None)
    {
        return nullptr;
    }
    std::shared_ptr<GaragePiecePresenter> selected;
    ForEachPiece(lines,
                 [&](FieldCell, const FieldPiecePtr& piece)
                 {
                     auto garage = piece->Type() == FieldPieceType::Garage
                                       ? std::dynamic_pointer_cast<GaragePiecePresenter>(piece)
                                       : nullptr;
                     if (garage && garage->ContainPieceType() == kind && !garage->IsFilled())
                     {
                         selected = garage;
                     }
                     // False ends the walk, which keeps a later garage from replacing the first
                     // match.
                     return !selected;
                 });
    return selected;
}

} // namespace Tessel
