#pragma once

#include "puzzle/Piece/FieldPiecePresenter.h"
#include "puzzle/Piece/ILargePiecePresenter.h"

namespace Tessel
{

// The shared part of the 2 x 2 pieces: the Cell pieces they own and their fall as a block.
class LargePiecePresenter : public FieldPiecePresenter, public ILargePiecePresenter
{
public:
    using FieldPiecePresenter::FieldPiecePresenter;

    const std::vector<FieldPiecePtr>& CellPieces() const override { return _cellPieces; }
    FieldPieceType LargeType() const override { return Type(); }
    void MergeLargePieces(int lineIndex, int rowIndex,
                          const std::vector<std::shared_ptr<FieldLinePresenter>>& lines) override;
    void FallLargePieces(int index, int nextIndex, float cellHeight, float fallInterval,
                         std::function<void()> onCompleted) override;

private:
    std::vector<FieldPiecePtr> _cellPieces;
};

} // namespace Tessel
