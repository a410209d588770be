/*
 * Turns a list of cells into one press, drag and release on the board's pieces, looking the pieces
 * up slot by slot as it goes.
 */
#include "puzzle/Input/LinkInputDriver.h"

#include "puzzle/Line/FieldLinePresenter.h"
#include "puzzle/PuzzleException.h"
#include "puzzle/Special/FieldRemovePieceModel.h"

#include <fmt/format.h>

namespace Tessel
{

void LinkInputDriver::Link(const FieldLines& lines, const std::vector<FieldCell>& cells)
{
    // All cells are checked before the first event, so a bad cell throws without leaving a press
    // unreleased.
    for (auto cell : cells)
    {
        if (!FieldRemovePieceModel::IsInside(lines, cell))
        {
            throw PuzzleException(fmt::format("cell [{}, {}] is outside the board", cell.first, cell.second));
        }
    }
    if (cells.empty())
    {
        return;
    }
    auto pressed = PieceAt(lines, cells.front().first, cells.front().second);
    // An empty first slot cancels the whole gesture, even when later cells hold pieces.
    if (!pressed)
    {
        return;
    }
    pressed->PointerDown(pressed->Position());
    for (std::size_t i = 1; i < cells.size(); ++i)
    {
        if (auto piece = PieceAt(lines, cells[i].first, cells[i].second))
        {
            piece->PointerEnter(piece->Position());
        }
    }
    auto last = PieceAt(lines, cells.back().first, cells.back().second);
    auto released = last ? last : pressed;
    released->PointerUp(released->Position());
}

} // namespace Tessel
