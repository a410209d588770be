/*
 * Holds the rules a removal pass asks about: whether the move may run another pass, which kind a
 * chain has, which obstacles it hits and which garage counts a piece. The pass count and cap flag
 * last until StartMove resets them, while garage choices live as long as their selection object.
 * The chain kind and neighbour checks keep no state.
 */
#include "puzzle/Removal/FieldRemovalModel.h"

#include "puzzle/Gimmick/Garage/FieldGimmickGaragePresenter.h"
#include "puzzle/TesselInGameUtility.h"

#include "engine/Log/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tessel
{

void FieldRemovalModel::StartMove()
{
    _passCount = 0;
    _isCapReached = false;
}

bool FieldRemovalModel::BeginPass()
{
    // The 200th call still returns true; the 201st is refused without raising the count, as is
    // each later call until StartMove.
    if (_passCount >= MaxPassesPerMove)
    {
        if (!_isCapReached)
        {
            Engine::Log::Warning(
                fmt::format("a move reached {} removal passes; its remaining chain reactions are dropped",
                            MaxPassesPerMove));
        }
        _isCapReached = true;
        return false;
    }
    ++_passCount;
    return true;
}

FieldPieceType FieldRemovalModel::ChainKind(const std::vector<FieldPiecePtr>& stack)
{
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
    {
        if (TesselInGameUtility::IsNormalPiece((*it)->Type()))
        {
            return (*it)->Type();
        }
    }
    return FieldPieceType::None;
}

void FieldRemovalModel::CheckAroundPieces(const std::vector<FieldPiecePtr>& stack, const FieldLines& lines,
                                          const FieldGimmickBlockLineModel& walls,
                                          std::vector<FieldPiecePtr>& breakables)
{
    for (const auto& piece : stack)
    {
        if (!TesselInGameUtility::CanLinkPiece(piece->Type()))
        {
            continue;
        }
        // GetIndex gives row then line, while FieldCell is line then row.
        auto [row, line] = piece->GetIndex();
        const FieldCell cell{line, row};
        const FieldCell around[] = {{line - 1, row}, {line + 1, row}, {line, row - 1}, {line, row + 1}};
        for (auto next : around)
        {
            auto neighbour = PieceAt(lines, next.first, next.second);
            if (neighbour && TesselInGameUtility::IsBreakablePiece(neighbour->Type()) &&
                walls.CanLink(cell, next) &&
                std::find(breakables.begin(), breakables.end(), neighbour) == breakables.end())
            {
                breakables.push_back(neighbour);
            }
        }
    }
}

std::shared_ptr<GaragePiecePresenter> FieldGarageSelection::For(FieldPieceType kind)
{
    if (!TesselInGameUtility::IsNormalPiece(kind))
    {
        return nullptr;
    }
    auto it = _selected.find(kind);
    if (it == _selected.end())
    {
        // A null result is stored too, so a kind with no garage is searched for once per
        // selection.
        it = _selected.emplace(kind, FieldGimmickGaragePresenter::SelectGarage(_lines, kind)).first;
    }
    // Once filled, the garage is not replaced by another of its kind, so further pieces of that
    // kind count nowhere.
    return it->second && !it->second->IsFilled() ? it->second : nullptr;
}

} // namespace Tessel
