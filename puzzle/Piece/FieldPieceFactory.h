#pragma once

#include "puzzle/Piece/IFieldPiecePresenter.h"
#include "puzzle/View/FieldAnimationLengths.h"
#include "puzzle/View/FieldTimeline.h"
#include "puzzle/Vocabulary/GimmickType.h"

namespace Tessel
{

// Makes the piece object of a kind: a cell with the Garage gimmick becomes a garage holding
// the cell's kind with the cell's count, one with the Cage gimmick a cage holding it; every
// other kind gets its own presenter. The kind must already be drawn (not Random).
class FieldPieceFactory
{
public:
    FieldPieceFactory(FieldTimeline& timeline, const FieldAnimationLengths& lengths)
        : _timeline(timeline), _lengths(lengths)
    {
    }

    FieldPiecePtr Create(FieldPieceType type, GimmickType gimmickType = GimmickType::None,
                         int gimmickCount = 0) const;

    const FieldAnimationLengths& Lengths() const { return _lengths; }

private:
    FieldTimeline& _timeline;
    const FieldAnimationLengths& _lengths;
};

} // namespace Tessel
