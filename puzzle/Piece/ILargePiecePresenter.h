#pragma once

#include "puzzle/Piece/IFieldPiecePresenter.h"

#include <functional>
#include <vector>

namespace Tessel
{

class FieldLinePresenter;

// A piece covering 2 x 2 cells (Yarrel, Boss2X2). It stands in its anchor cell (lowest
// line, lowest row); the other three cells hold Cell pieces that belong to it.
class ILargePiecePresenter
{
public:
    virtual ~ILargePiecePresenter() = default;
    virtual const std::vector<FieldPiecePtr>& CellPieces() const = 0;
    virtual FieldPieceType LargeType() const = 0;
    // Collects the Cell pieces of the square anchored at (lineIndex, rowIndex).
    virtual void MergeLargePieces(int lineIndex, int rowIndex,
                                  const std::vector<std::shared_ptr<FieldLinePresenter>>& lines) = 0;
    // Moves the piece and its cells down from row index to row nextIndex.
    virtual void FallLargePieces(int index, int nextIndex, float cellHeight, float fallInterval,
                                 std::function<void()> onCompleted) = 0;
};

} // namespace Tessel
