/*
 * Turns the stage's belt directions into closed cycles of cells. SetBeltConveyors maps each belt
 * cell to the cell it points at, refuses layouts where two cells share a destination, ties the end
 * of each open belt to its start, and cuts the result into cycles. Each call replaces the previous
 * cycles.
 */
#include "puzzle/Gimmick/BeltConveyor/FieldBeltConveyorModel.h"

#include "puzzle/Special/FieldRemovePieceModel.h"
#include "puzzle/Vocabulary/BeltConveyorDirectionType.h"

#include "engine/Log/Log.h"

#include <map>
#include <set>

namespace Tessel
{

FieldCell FieldBeltConveyorModel::Step(FieldCell cell, int direction)
{
    switch (static_cast<BeltConveyorDirectionType>(direction))
    {
    case BeltConveyorDirectionType::Up:
        return {cell.first, cell.second + 1};
    case BeltConveyorDirectionType::Down:
        return {cell.first, cell.second - 1};
    case BeltConveyorDirectionType::Left:
        return {cell.first - 1, cell.second};
    case BeltConveyorDirectionType::Right:
        return {cell.first + 1, cell.second};
    default:
        return cell;
    }
}

void FieldBeltConveyorModel::SetBeltConveyors(const FieldLayer& beltConveyors, const FieldLines& lines)
{
    _cycles.clear();
    std::map<FieldCell, FieldCell> next;
    for (const auto& [line, rows] : beltConveyors)
    {
        for (const auto& [row, direction] : rows)
        {
            FieldCell cell{line, row};
            if (direction != 0 && IsDefinedEnum(static_cast<BeltConveyorDirectionType>(direction)) &&
                FieldRemovePieceModel::IsInside(lines, cell))
            {
                // The destination is not checked against the board: one that is no belt cell
                // simply marks the end of an open belt.
                next[cell] = Step(cell, direction);
            }
        }
    }
    std::map<FieldCell, std::vector<FieldCell>> feeders;
    for (const auto& [cell, to] : next)
    {
        if (next.count(to))
        {
            feeders[to].push_back(cell);
        }
    }
    for (const auto& [cell, from] : feeders)
    {
        if (from.size() > 1)
        {
            Engine::Log::Warning("belt conveyors that do not form paths or loops stay still");
            // One such junction stops all belts of the stage, since _cycles was emptied above and
            // nothing is added before this point.
            return;
        }
    }
    // Where each cell's piece goes: the next belt cell, or the first cell of its belt.
    std::map<FieldCell, FieldCell> target;
    for (const auto& [cell, to] : next)
    {
        if (next.count(to))
        {
            target[cell] = to;
            continue;
        }
        FieldCell head = cell;
        // The walk back ends because an open belt's last cell cannot lie on a ring and each cell
        // has at most one feeder. For (0,0), (1,0), (2,0) pointing right, (2,0) walks back to
        // (0,0) and sends its piece there.
        while (feeders.count(head))
        {
            head = feeders[head].front();
        }
        target[cell] = head;
    }
    std::set<FieldCell> visited;
    for (const auto& [cell, to] : target)
    {
        if (visited.count(cell))
        {
            continue;
        }
        std::vector<FieldCell> cycle;
        // Each target is now used exactly once, so following them returns to the starting cell,
        // where the visited check stops the loop.
        for (FieldCell at = cell; !visited.count(at); at = target[at])
        {
            visited.insert(at);
            cycle.push_back(at);
        }
        // A belt of one cell targets itself and would move nothing, so it is dropped.
        if (cycle.size() > 1)
        {
            _cycles.push_back(std::move(cycle));
        }
    }
}

} // namespace Tessel
