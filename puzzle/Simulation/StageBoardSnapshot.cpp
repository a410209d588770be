/*
 * Copies a live board into plain index tables and works out how it would look after some pieces
 * go. Cells holds positions in Pieces, or -1 for an empty slot, so the two have to be filled
 * together. Of reads the field once; Forecast then works on the copy alone and returns a new
 * snapshot, drawing new pieces with the generator it is given.
 */
#include "puzzle/Simulation/StageBoardSnapshot.h"

#include "puzzle/Field/ForEachPiece.h"
#include "puzzle/TesselInGameUtility.h"

namespace Tessel
{

namespace
{
bool Falls(FieldPieceType type)
{
    return !TesselInGameUtility::IsStaticPiece(type) && !TesselInGameUtility::IsLargePiece(type);
}
} // namespace

StageBoardSnapshot StageBoardSnapshot::Of(const FieldPresenter& field)
{
    StageBoardSnapshot board;
    const auto& lines = field.Lines();
    for (const auto& line : lines)
    {
        board.Cells.emplace_back(line->Count(), -1);
        auto& slots = board.Slots.emplace_back();
        for (int row = 0; row < line->Count(); ++row)
        {
            slots.push_back(line->SlotPosition(row));
        }
        board.Generates.push_back(line->FallIndex() >= 1);
    }
    ForEachPiece(lines,
                 [&board](FieldCell cell, const FieldPiecePtr& piece)
                 {
                     // The index is the size before the push, so it has to be stored first.
                     board.Cells[cell.first][cell.second] = static_cast<int>(board.Pieces.size());
                     board.Pieces.push_back(
                         LinkSearchPiece::Of(*piece, cell, board.Slots[cell.first][cell.second]));
                 });
    board.CreateTypes = field.Model().CreatePieceTypeList();
    return board;
}

StageBoardSnapshot StageBoardSnapshot::Forecast(const std::vector<int>& removed, std::mt19937& random) const
{
    std::vector<char> isRemoved(Pieces.size(), 0);
    // The indexes refer to this snapshot's Pieces and must be in range; repeats make no
    // difference.
    for (int index : removed)
    {
        isRemoved[index] = 1;
    }
    StageBoardSnapshot next;
    next.Slots = Slots;
    next.Generates = Generates;
    next.CreateTypes = CreateTypes;
    // With no types the range is 0 to 0, because size() - 1 would wrap round; nothing is drawn
    // then.
    std::uniform_int_distribution<std::size_t> draw(0, CreateTypes.empty() ? 0 : CreateTypes.size() - 1);
    auto place = [&next](LinkSearchPiece piece, int line, int row)
    {
        piece.Cell = {line, row};
        piece.Position = next.Slots[line][row];
        next.Cells[line][row] = static_cast<int>(next.Pieces.size());
        next.Pieces.push_back(piece);
    };
    for (int line = 0; line < static_cast<int>(Cells.size()); ++line)
    {
        const auto& cells = Cells[line];
        next.Cells.emplace_back(cells.size(), -1);
        // The lowest slot the next falling piece can reach.
        int landing = 0;
        // Walks upward. With A, gap, static S, gap, B in rows 0 to 4, A lands at 0, S stays at 2
        // and B lands at 3.
        for (int row = 0; row < static_cast<int>(cells.size()); ++row)
        {
            int index = cells[row];
            if (index < 0 || isRemoved[index])
            {
                continue;
            }
            const auto& piece = Pieces[index];
            if (Falls(piece.Type))
            {
                place(piece, line, landing++);
                continue;
            }
            place(piece, line, row);
            // Pieces above cannot pass a fixed one, so landing restarts over it and gaps beneath
            // it stay empty.
            landing = row + 1;
        }
        if (!Generates[line] || CreateTypes.empty())
        {
            continue;
        }
        // New pieces go in above the last landing: in the example row 4 is filled and row 1 stays
        // -1.
        for (int row = landing; row < static_cast<int>(cells.size()); ++row)
        {
            if (next.Cells[line][row] < 0)
            {
                place({CreateTypes[draw(random)], {}, {}, FieldPieceType::None}, line, row);
            }
        }
    }
    return next;
}

} // namespace Tessel
