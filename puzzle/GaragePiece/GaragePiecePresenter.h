#pragma once

#include "puzzle/GaragePiece/GaragePieceModel.h"
#include "puzzle/Piece/IBoxPiecePresenter.h"
#include "puzzle/Piece/LinkablePiecePresenter.h"

namespace Tessel
{

// A garage: a box holding a normal kind and a counter of the pieces it still wants. It
// joins chains of its kind anywhere in the chain. Every piece it takes in (a linked piece
// of its kind flying into it, itself linked or hit by an effect) counts it down; at 0 it is
// filled and leaves the board (counting for the Garage goal).
class GaragePiecePresenter : public LinkablePiecePresenter, public IBoxPiecePresenter
{
public:
    GaragePiecePresenter(FieldPieceType containPieceType, int count, FieldTimeline& timeline,
                         const FieldAnimationLengths& lengths)
        : LinkablePiecePresenter(FieldPieceType::Garage, timeline, lengths), _garage{containPieceType, count}
    {
    }

    FieldPieceType ContainPieceType() const override { return _garage.ContainPieceType; }
    int Count() const override { return _garage.Count; }
    void DecreaseCount()
    {
        if (_garage.Count > 0)
        {
            --_garage.Count;
        }
    }
    bool IsFilled() const { return _garage.Count <= 0; }

private:
    GaragePieceModel _garage;
};

} // namespace Tessel
