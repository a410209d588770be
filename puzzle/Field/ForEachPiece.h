#pragma once

#include "puzzle/Field/FieldCell.h"
#include "puzzle/Field/FieldLines.h"
#include "puzzle/Line/FieldLinePresenter.h"

#include <type_traits>
#include <vector>

namespace Tessel
{

// The one walk over the board: calls action(cell, piece) for every piece, lines left to
// right and rows bottom to top, skipping holes. An action that answers bool ends the walk
// by answering false.
template <typename Action> void ForEachPiece(const FieldLines& lines, Action&& action)
{
    for (int line = 0; line < static_cast<int>(lines.size()); ++line)
    {
        const auto& pieces = lines[line]->Pieces();
        for (int row = 0; row < static_cast<int>(pieces.size()); ++row)
        {
            const auto& piece = pieces[row];
            if (!piece)
            {
                continue;
            }
            if constexpr (std::is_same_v<std::invoke_result_t<Action&, FieldCell, const FieldPiecePtr&>,
                                         bool>)
            {
                if (!action(FieldCell{line, row}, piece))
                {
                    return;
                }
            }
            else
            {
                action(FieldCell{line, row}, piece);
            }
        }
    }
}

// The cells whose pieces satisfy the predicate (given the cell and the piece), in the
// walk's order.
template <typename Predicate>
std::vector<FieldCell> CellsWhere(const FieldLines& lines, Predicate&& predicate)
{
    std::vector<FieldCell> cells;
    ForEachPiece(lines,
                 [&](FieldCell cell, const FieldPiecePtr& piece)
                 {
                     if (predicate(cell, piece))
                     {
                         cells.push_back(cell);
                     }
                 });
    return cells;
}

} // namespace Tessel
