#pragma once

#include "puzzle/Field/FieldCell.h"
#include "puzzle/Field/FieldLines.h"
#include "puzzle/Line/FieldLinePresenter.h"

#include <type_traits>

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
            if constexpr (std::is_same_v<std::invoke_result_t<Action&, FieldCell, const FieldPiecePtr&>, bool>)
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

} // namespace Tessel
