/*
 * Keeps the walls between cells and answers whether a chain may pass them. Each wall is stored
 * once, as the right or bottom edge of a cell, so a cell's left and top walls are found through
 * its neighbours. The grids grow only as far as needed, and anything outside them reads as None.
 */
#include "puzzle/Gimmick/BlockLine/FieldGimmickBlockLineModel.h"

#include <cstdlib>

namespace Tessel
{

namespace
{
void Fill(std::vector<std::vector<BlockLineType>>& grid, const FieldLayer& layer)
{
    grid.clear();
    for (const auto& [line, rows] : layer)
    {
        for (const auto& [row, value] : rows)
        {
            // Empty entries are skipped, so they do not enlarge the grid; Get gives the same None
            // for them.
            if (line < 0 || row < 0 || value == 0)
            {
                continue;
            }
            if (static_cast<int>(grid.size()) <= line)
            {
                grid.resize(line + 1);
            }
            if (static_cast<int>(grid[line].size()) <= row)
            {
                grid[line].resize(row + 1, BlockLineType::None);
            }
            grid[line][row] = static_cast<BlockLineType>(value);
        }
    }
}
} // namespace

void FieldGimmickBlockLineModel::SetBlockLines(const FieldLayer& blockLineRights,
                                               const FieldLayer& blockLineBottoms)
{
    Fill(_rights, blockLineRights);
    Fill(_bottoms, blockLineBottoms);
}

BlockLineType FieldGimmickBlockLineModel::Get(const std::vector<std::vector<BlockLineType>>& layer, int line,
                                              int row) const
{
    if (line < 0 || row < 0 || line >= static_cast<int>(layer.size()) ||
        row >= static_cast<int>(layer[line].size()))
    {
        return BlockLineType::None;
    }
    return layer[line][row];
}

void FieldGimmickBlockLineModel::Set(std::vector<std::vector<BlockLineType>>& layer, int line, int row,
                                     BlockLineType type)
{
    if (line < 0 || row < 0)
    {
        return;
    }
    if (static_cast<int>(layer.size()) <= line)
    {
        layer.resize(line + 1);
    }
    if (static_cast<int>(layer[line].size()) <= row)
    {
        layer[line].resize(row + 1, BlockLineType::None);
    }
    layer[line][row] = type;
}

// Expects two cells that share a side. From (2,3) to (2,4) it reads the bottom of (2,4); from
// (2,3) to (1,3) it reads the right of (1,3). A breakable wall closes the step like any other
// until it is broken.
bool FieldGimmickBlockLineModel::IsOpenStep(Cell from, Cell to) const
{
    auto [line, row] = from;
    if (to.first == line)
    {
        // Vertical: the wall sits on the bottom edge of the upper cell.
        return Bottom(line, std::max(row, to.second)) == BlockLineType::None;
    }
    // Horizontal: the wall sits on the right edge of the left cell.
    return Right(std::min(line, to.first), row) == BlockLineType::None;
}

bool FieldGimmickBlockLineModel::CanLink(Cell from, Cell to) const
{
    int dl = to.first - from.first;
    int dr = to.second - from.second;
    // Only walls between touching cells are judged here. The same cell or a distant one answers
    // true, so distance has to be checked separately.
    if (std::abs(dl) > 1 || std::abs(dr) > 1 || (dl == 0 && dr == 0))
    {
        return true;
    }
    if (dl == 0 || dr == 0)
    {
        return IsOpenStep(from, to);
    }
    // A diagonal needs one open way round the corner. From (1,1) to (2,2), either the bottom and
    // right of (1,2) must be open, or the right of (1,1) and the bottom of (2,2).
    Cell viaVertical{from.first, to.second};
    Cell viaHorizontal{to.first, from.second};
    return (IsOpenStep(from, viaVertical) && IsOpenStep(viaVertical, to)) ||
           (IsOpenStep(from, viaHorizontal) && IsOpenStep(viaHorizontal, to));
}

void FieldGimmickBlockLineModel::BreakEdge(std::vector<std::vector<BlockLineType>>& layer, int line, int row)
{
    // Other wall types stay. Get answers None for a negative index, so cells on the board's edge
    // need no special case.
    if (Get(layer, line, row) == BlockLineType::Breakable)
    {
        Set(layer, line, row, BlockLineType::None);
    }
}

// The left wall belongs to line - 1 and the top wall to row + 1, which completes the four sides of
// the cell.
void FieldGimmickBlockLineModel::BreakAround(int line, int row)
{
    BreakEdge(_rights, line, row);
    BreakEdge(_rights, line - 1, row);
    BreakEdge(_bottoms, line, row);
    BreakEdge(_bottoms, line, row + 1);
}

} // namespace Tessel
