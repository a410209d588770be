/*
 * Answers position questions about the board by going through its lines.
 */
#include "puzzle/Field/FieldLines.h"

#include "puzzle/Line/FieldLinePresenter.h"

#include <algorithm>

namespace Tessel
{

FieldPiecePtr PieceAt(const FieldLines& lines, int line, int row)
{
    // Only the line index is checked here; the row is left to the line itself.
    if (line < 0 || line >= static_cast<int>(lines.size()))
    {
        return nullptr;
    }
    return lines[line]->PieceAt(row);
}

int MaxRowCount(const FieldLines& lines)
{
    int rows = 0;
    for (const auto& line : lines)
    {
        rows = std::max(rows, line->Count());
    }
    return rows;
}

std::optional<std::pair<int, int>> FindPiece(const FieldLines& lines, const IFieldPiecePresenter* piece)
{
    for (int line = 0; line < static_cast<int>(lines.size()); ++line)
    {
        // A negative slot means the piece is not in this line, so the search moves on to the next.
        int row = lines[line]->SlotOf(piece);
        if (row >= 0)
        {
            return std::make_pair(line, row);
        }
    }
    return std::nullopt;
}

} // namespace Tessel
