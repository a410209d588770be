#pragma once

#include "puzzle/Stage/FieldLayer.h"
#include "puzzle/Vocabulary/BlockLineType.h"

#include <utility>
#include <vector>

namespace Tessel
{

// The walls of the board. Each cell may have a wall on its right edge (towards the same row
// of the next line) and on its bottom edge (towards the slot below). A step between two
// orthogonal neighbours is blocked by the wall on their shared edge; a diagonal step is
// allowed when at least one of the two L-shaped paths around the corner is open, so a
// diagonal is closed only when walls stand on both sides of the corner. Cells outside the
// walls' grid have none. Copyable, so a search on another thread can hold its own.
class FieldGimmickBlockLineModel
{
public:
    // (line, row)
    using Cell = std::pair<int, int>;

    void SetBlockLines(const FieldLayer& blockLineRights, const FieldLayer& blockLineBottoms);

    BlockLineType Right(int line, int row) const { return Get(_rights, line, row); }
    BlockLineType Bottom(int line, int row) const { return Get(_bottoms, line, row); }
    void SetRight(int line, int row, BlockLineType type) { Set(_rights, line, row, type); }
    void SetBottom(int line, int row, BlockLineType type) { Set(_bottoms, line, row, type); }

    // Whether a link may step from one cell to a neighbouring one (cells farther apart are
    // left to the distance rule).
    bool CanLink(Cell from, Cell to) const;
    // Whether the piece at (line, row) may move to (line, row - 1), (line - 1, row - 1) or
    // (line + 1, row - 1).
    bool CanFallBottom(int line, int row) const { return CanLink({line, row}, {line, row - 1}); }
    bool CanFallBottomLeft(int line, int row) const { return CanLink({line, row}, {line - 1, row - 1}); }
    bool CanFallBottomRight(int line, int row) const { return CanLink({line, row}, {line + 1, row - 1}); }

    // Breaks the breakable walls on the four edges of the cell.
    void BreakAround(int line, int row);

private:
    BlockLineType Get(const std::vector<std::vector<BlockLineType>>& layer, int line, int row) const;
    void Set(std::vector<std::vector<BlockLineType>>& layer, int line, int row, BlockLineType type);
    bool IsOpenStep(Cell from, Cell to) const;
    void BreakEdge(std::vector<std::vector<BlockLineType>>& layer, int line, int row);

    std::vector<std::vector<BlockLineType>> _rights;
    std::vector<std::vector<BlockLineType>> _bottoms;
};

} // namespace Tessel
