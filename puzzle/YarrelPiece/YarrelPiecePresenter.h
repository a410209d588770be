#pragma once

#include "puzzle/Piece/IRescuePiecePresenter.h"
#include "puzzle/Piece/LargePiecePresenter.h"

namespace Tessel
{

// A 2 x 2 obstacle: it falls as a block, never slides sideways, cannot be linked or hit,
// and is rescued when it reaches the lowest occupied slot of both its lines.
class YarrelPiecePresenter : public LargePiecePresenter, public IRescuePiecePresenter
{
public:
    YarrelPiecePresenter(FieldTimeline& timeline, const FieldAnimationLengths& lengths)
        : LargePiecePresenter(FieldPieceType::Yarrel, timeline, lengths)
    {
    }

    int Width() const override { return 2; }
};

} // namespace Tessel
