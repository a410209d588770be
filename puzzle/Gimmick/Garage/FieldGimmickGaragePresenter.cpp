#include "puzzle/Gimmick/Garage/FieldGimmickGaragePresenter.h"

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
    for (const auto& line : lines)
    {
        for (const auto& piece : line->Pieces())
        {
            if (!piece || piece->Type() != FieldPieceType::Garage)
            {
                continue;
            }
            auto garage = std::dynamic_pointer_cast<GaragePiecePresenter>(piece);
            if (garage && garage->ContainPieceType() == kind && !garage->IsFilled())
            {
                return garage;
            }
        }
    }
    return nullptr;
}

} // namespace Tessel
