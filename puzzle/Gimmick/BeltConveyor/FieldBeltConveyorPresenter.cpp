/*
 * Shifts each cycle's pieces by one cell, a cycle moving as a whole or not at all. The cycles that
 * move animate side by side in one group, which is awaited once at the end.
 */
#include "puzzle/Gimmick/BeltConveyor/FieldBeltConveyorPresenter.h"

#include "puzzle/Line/FieldLinePresenter.h"
#include "puzzle/TesselInGameUtility.h"
#include "puzzle/View/CompletionGroup.h"

#include <algorithm>

namespace Tessel
{

namespace
{
// A hole counts as riding, so gaps do not hold a belt back; a cycle made only of holes is skipped
// separately.
bool Rides(const FieldPiecePtr& piece)
{
    return !piece || (FallsStraight(*piece) && !TesselInGameUtility::IsSideStaticPiece(piece->Type()));
}
} // namespace

Engine::Routine FieldBeltConveyorPresenter::MovePieces(const FieldLines& lines, float duration, bool* moved)
{
    *moved = false;
    CompletionGroup group;
    for (const auto& cycle : _model.Cycles())
    {
        std::vector<FieldPiecePtr> pieces;
        for (auto [line, row] : cycle)
        {
            pieces.push_back(lines[line]->PieceAt(row));
        }
        bool hasPiece =
            std::any_of(pieces.begin(), pieces.end(), [](const auto& piece) { return piece != nullptr; });
        if (!hasPiece || !std::all_of(pieces.begin(), pieces.end(), Rides))
        {
            continue;
        }
        // The whole cycle is emptied before anything is placed, so no piece lands on a cell still
        // holding another. In a cycle of three, pieces[2] wraps round to cycle[0].
        for (auto [line, row] : cycle)
        {
            lines[line]->TakePiece(row);
        }
        for (std::size_t i = 0; i < cycle.size(); ++i)
        {
            auto [line, row] = cycle[(i + 1) % cycle.size()];
            if (pieces[i])
            {
                lines[line]->PlacePiece(row, pieces[i], duration, group.Add());
            }
        }
        *moved = true;
    }
    co_await group.Wait();
}

} // namespace Tessel
