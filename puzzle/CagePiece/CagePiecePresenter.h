#pragma once

#include "puzzle/Piece/IBoxPiecePresenter.h"
#include "puzzle/Piece/LinkablePiecePresenter.h"

namespace Tessel
{

// A cage holding a normal piece. It joins chains of the kind it holds but ends them, and a
// chain cannot start in it. Linked or reached by an effect, it opens and leaves the board
// (counting for the Cage goal).
class CagePiecePresenter : public LinkablePiecePresenter, public IBoxPiecePresenter
{
public:
    CagePiecePresenter(FieldPieceType containPieceType, FieldTimeline& timeline,
                       const FieldAnimationLengths& lengths)
        : LinkablePiecePresenter(FieldPieceType::Cage, timeline, lengths), _containPieceType(containPieceType)
    {
    }

    FieldPieceType ContainPieceType() const override { return _containPieceType; }
    int Count() const override { return 0; }

private:
    FieldPieceType _containPieceType;
};

} // namespace Tessel
