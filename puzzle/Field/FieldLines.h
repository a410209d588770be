#pragma once

#include "puzzle/Piece/IFieldPiecePresenter.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Tessel
{

class FieldLinePresenter;

// The board as its list of lines, index 0 at the left.
using FieldLines = std::vector<std::shared_ptr<FieldLinePresenter>>;

// The piece at (line, row), null for a hole or a cell outside the board.
FieldPiecePtr PieceAt(const FieldLines& lines, int line, int row);
// The number of slots of the tallest line.
int MaxRowCount(const FieldLines& lines);
// Where the piece stands now, as (line, row).
std::optional<std::pair<int, int>> FindPiece(const FieldLines& lines, const IFieldPiecePresenter* piece);

} // namespace Tessel
