/*
 * Ties a 2 x 2 piece to the Cell pieces around its anchor and moves them down as one block.
 * Merging fills the list that the fall walks, so it has to run first; otherwise only the large
 * piece itself moves.
 */
#include "puzzle/Piece/LargePiecePresenter.h"

#include "puzzle/CellPiece/CellPiecePresenter.h"
#include "puzzle/Line/FieldLinePresenter.h"

namespace Tessel
{

void LargePiecePresenter::MergeLargePieces(int lineIndex, int rowIndex,
                                           const std::vector<std::shared_ptr<FieldLinePresenter>>& lines)
{
    // Cleared so that merging again replaces the cells rather than adding to them.
    _cellPieces.clear();
    const std::pair<int, int> cells[] = {
        {lineIndex, rowIndex + 1}, {lineIndex + 1, rowIndex}, {lineIndex + 1, rowIndex + 1}};
    for (auto [line, row] : cells)
    {
        // At the right edge the second column may lie off the board.
        if (line >= static_cast<int>(lines.size()))
        {
            continue;
        }
        auto piece = lines[line]->PieceAt(row);
        if (auto cell = std::dynamic_pointer_cast<CellPiecePresenter>(piece))
        {
            cell->SetOwner(shared_from_this());
            _cellPieces.push_back(cell);
        }
    }
}

void LargePiecePresenter::FallLargePieces(int index, int nextIndex, float cellHeight, float fallInterval,
                                          std::function<void()> onCompleted)
{
    // The piece and its cells move together over the same time; the piece reports the end.
    float drop = static_cast<float>(index - nextIndex) * cellHeight;
    float duration = static_cast<float>(index - nextIndex) * fallInterval;
    // From 5 to 2 with a height of 100 the drop is 300 over three intervals. The cells get an
    // empty callback, so onCompleted is handed on once.
    for (const auto& cell : _cellPieces)
    {
        auto target = cell->View().TargetPosition();
        cell->MovePosition({target.x, target.y - drop}, duration, {});
    }
    auto target = View().TargetPosition();
    MovePosition({target.x, target.y - drop}, duration, std::move(onCompleted));
}

} // namespace Tessel
