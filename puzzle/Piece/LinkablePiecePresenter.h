#pragma once

#include "puzzle/Piece/FieldPiecePresenter.h"
#include "puzzle/Piece/ILinkablePiecePresenter.h"

namespace Tessel
{

// A piece that can be part of a chain: the normal kinds as they are, and the base of the
// special and box pieces.
class LinkablePiecePresenter : public FieldPiecePresenter, public ILinkablePiecePresenter
{
public:
    using FieldPiecePresenter::FieldPiecePresenter;

    int LinkScore() const override { return _model.LinkScore; }
    void SetLinkScore(int score) override { _model.LinkScore = score; }
};

} // namespace Tessel
