#include "puzzle/Piece/FieldPieceFactory.h"

#include "puzzle/BossPiece/BossPiecePresenter.h"
#include "puzzle/BreakablePiece/BreakablePiecePresenter.h"
#include "puzzle/CagePiece/CagePiecePresenter.h"
#include "puzzle/CatPiece/CatPiecePresenter.h"
#include "puzzle/CellPiece/CellPiecePresenter.h"
#include "puzzle/GaragePiece/GaragePiecePresenter.h"
#include "puzzle/SpecialPiece/SpecialPiecePresenter.h"
#include "puzzle/TesselInGameUtility.h"
#include "puzzle/YarrelPiece/YarrelPiecePresenter.h"

namespace Tessel
{

FieldPiecePtr FieldPieceFactory::Create(FieldPieceType type, GimmickType gimmickType, int gimmickCount) const
{
    FieldPiecePtr piece;
    if (gimmickType == GimmickType::Garage)
    {
        piece = std::make_shared<GaragePiecePresenter>(type, gimmickCount, _timeline, _lengths);
    }
    else if (gimmickType == GimmickType::Cage)
    {
        piece = std::make_shared<CagePiecePresenter>(type, _timeline, _lengths);
    }
    else if (type == FieldPieceType::Cage)
    {
        piece = std::make_shared<CagePiecePresenter>(FieldPieceType::None, _timeline, _lengths);
    }
    else if (type == FieldPieceType::Garage)
    {
        piece =
            std::make_shared<GaragePiecePresenter>(FieldPieceType::None, gimmickCount, _timeline, _lengths);
    }
    else if (TesselInGameUtility::IsSpecialPiece(type))
    {
        piece = std::make_shared<SpecialPiecePresenter>(type, _timeline, _lengths);
    }
    else if (TesselInGameUtility::IsNormalPiece(type))
    {
        piece = std::make_shared<LinkablePiecePresenter>(type, _timeline, _lengths);
    }
    else if (TesselInGameUtility::IsBreakablePiece(type))
    {
        piece = std::make_shared<BreakablePiecePresenter>(type, _timeline, _lengths);
    }
    else if (type == FieldPieceType::Cat)
    {
        piece = std::make_shared<CatPiecePresenter>(_timeline, _lengths);
    }
    else if (type == FieldPieceType::Yarrel)
    {
        piece = std::make_shared<YarrelPiecePresenter>(_timeline, _lengths);
    }
    else if (type == FieldPieceType::Boss2X2)
    {
        piece = std::make_shared<BossPiecePresenter>(_timeline, _lengths);
    }
    else if (type == FieldPieceType::Cell)
    {
        piece = std::make_shared<CellPiecePresenter>(_timeline, _lengths);
    }
    else
    {
        piece = std::make_shared<FieldPiecePresenter>(type, _timeline, _lengths);
    }
    piece->Init();
    return piece;
}

} // namespace Tessel
