#pragma once

#include "puzzle/Piece/IFieldPiecePresenter.h"
#include "puzzle/View/FieldAnimationLengths.h"
#include "puzzle/View/FieldTimeline.h"
#include "puzzle/Vocabulary/GimmickType.h"

#include <functional>
#include <memory>

namespace Tessel
{

// Makes the piece object of a kind: a cell with the Garage gimmick becomes a garage holding
// the cell's kind with the cell's count, one with the Cage gimmick a cage holding it; every
// other kind gets its own presenter. The kind must already be drawn (not Random).
//
// Pieces of the normal kinds are recycled, since every move refills the board with them: a
// normal piece nobody holds any more goes back to the factory and comes out again, reset,
// as a later normal piece. PieceCreated hears of each piece object once, when it is first
// made, so what it subscribes to the piece's streams serves every life of the piece.
// Main thread only.
class FieldPieceFactory
{
public:
    using PieceCreated = std::function<void(const FieldPiecePtr& piece)>;

    FieldPieceFactory(FieldTimeline& timeline, const FieldAnimationLengths& lengths);
    ~FieldPieceFactory();
    FieldPieceFactory(const FieldPieceFactory&) = delete;
    FieldPieceFactory& operator=(const FieldPieceFactory&) = delete;

    void SetPieceCreated(PieceCreated pieceCreated) { _pieceCreated = std::move(pieceCreated); }

    FieldPiecePtr Create(FieldPieceType type, GimmickType gimmickType = GimmickType::None,
                         int gimmickCount = 0) const;

    const FieldAnimationLengths& Lengths() const { return _lengths; }

private:
    struct RecycledPieces;

    FieldPiecePtr CreateNormal(FieldPieceType type) const;

    FieldTimeline& _timeline;
    const FieldAnimationLengths& _lengths;
    PieceCreated _pieceCreated;
    std::shared_ptr<RecycledPieces> _recycled;
};

} // namespace Tessel
