/*
 * Picks the presenter class for a cell's kind and gimmick, builds it and starts it with Init.
 * Normal kinds go through CreateNormal, which first tries the store of returned pieces; their
 * shared pointers carry a deleter that puts the piece back there. The deleters hold the store
 * weakly, so they still work after the factory is gone. The timeline and lengths are held by
 * reference and must outlive the factory.
 */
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

#include <vector>

namespace Tessel
{

// Room for every piece of the largest board is reserved up front, so giving a piece back never
// allocates: the deleter runs while errors unwind and must not throw, also when memory runs out.
struct FieldPieceFactory::RecycledPieces
{
    static constexpr std::size_t Capacity = 1024;
    RecycledPieces() { pieces.reserve(Capacity); }
    std::vector<std::unique_ptr<LinkablePiecePresenter>> pieces;
};

FieldPieceFactory::FieldPieceFactory(FieldTimeline& timeline, const FieldAnimationLengths& lengths)
    : _timeline(timeline), _lengths(lengths), _recycled(std::make_shared<RecycledPieces>())
{
}

FieldPieceFactory::~FieldPieceFactory() = default;

FieldPiecePtr FieldPieceFactory::CreateNormal(FieldPieceType type) const
{
    // The last holder gives the piece back; once the factory is gone, or its reserve is full,
    // it is deleted.
    auto giveBack = [recycled = std::weak_ptr<RecycledPieces>(_recycled)](LinkablePiecePresenter* piece) noexcept
    {
        auto pieces = recycled.lock();
        // Staying below the capacity means emplace_back never reallocates; an exception here would
        // end the program, since the lambda is noexcept.
        if (pieces && pieces->pieces.size() < pieces->pieces.capacity())
        {
            pieces->pieces.emplace_back(piece);
        }
        else
        {
            delete piece;
        }
    };
    auto& pieces = _recycled->pieces;
    if (!pieces.empty())
    {
        // Releasing first keeps pop_back from deleting the piece; a new shared pointer with the
        // same deleter then starts its next life.
        auto* piece = pieces.back().release();
        pieces.pop_back();
        piece->Reuse(type);
        return FieldPiecePtr(piece, giveBack);
    }
    FieldPiecePtr piece(new LinkablePiecePresenter(type, _timeline, _lengths), giveBack);
    // Reached only by a newly built piece: a recycled one has returned above, still with the
    // subscriptions of its first life.
    if (_pieceCreated)
    {
        _pieceCreated(piece);
    }
    return piece;
}

FieldPiecePtr FieldPieceFactory::Create(FieldPieceType type, GimmickType gimmickType, int gimmickCount) const
{
    FieldPiecePtr piece;
    // The gimmick is tested before the kind, so a normal kind with the Cage gimmick becomes a cage
    // holding it, not a plain normal piece.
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
        // Placed as a kind of its own, the box is made with None as the kind it holds.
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
        piece = CreateNormal(type);
        piece->Init();
        // Returns early because CreateNormal has already reported a new piece; the shared call
        // below would report it again, and recycled ones too.
        return piece;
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
    if (_pieceCreated)
    {
        // Reported before Init, so what listeners subscribe to is in place when the piece starts.
        _pieceCreated(piece);
    }
    piece->Init();
    return piece;
}

} // namespace Tessel
