#pragma once

#include "puzzle/Piece/FieldPiecePresenter.h"
#include "puzzle/Piece/IRescuePiecePresenter.h"

namespace Tessel
{

// A cat: it cannot be linked or hit by effects, falls with the pieces and is rescued when
// it reaches the lowest occupied slot of its line. It opens its eyes once on the board.
class CatPiecePresenter : public FieldPiecePresenter, public IRescuePiecePresenter
{
public:
    CatPiecePresenter(FieldTimeline& timeline, const FieldAnimationLengths& lengths)
        : FieldPiecePresenter(FieldPieceType::Cat, timeline, lengths)
    {
    }

    void Init() override
    {
        FieldPiecePresenter::Init();
        SetEyesActive(true);
        Play(FieldPieceAnim::IdleOpen, {});
    }
    int Width() const override { return 1; }
};

} // namespace Tessel
