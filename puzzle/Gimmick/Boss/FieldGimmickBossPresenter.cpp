/*
 * Runs the boss's turn on the board: it builds the route, counts damage from linked cells, and
 * moves the boss or throws when the cool-down runs out. The boss's position is not stored here but
 * looked up in the lines by its presenter each time, and the found cell serves as the lowest line
 * and row of its 2 x 2 square. SetBoss needs the boss already standing in the lines if the start
 * cell is to join the route. Without a boss, damage and the cool-down do nothing.
 */
#include "puzzle/Gimmick/Boss/FieldGimmickBossPresenter.h"

#include "puzzle/Field/ForEachPiece.h"
#include "puzzle/Line/FieldLinePresenter.h"
#include "puzzle/Special/FieldRemovePieceModel.h"
#include "puzzle/TesselInGameUtility.h"

#include "engine/Files/Random.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace Tessel
{

namespace
{
// The order of the four cells matters: TryMove pairs the boss's old and new squares by index.
std::array<FieldCell, 4> Square(FieldCell anchor)
{
    auto [line, row] = anchor;
    return {FieldCell{line, row}, FieldCell{line, row + 1}, FieldCell{line + 1, row},
            FieldCell{line + 1, row + 1}};
}

bool Contains(const std::array<FieldCell, 4>& square, FieldCell cell)
{
    return std::find(square.begin(), square.end(), cell) != square.end();
}
} // namespace

void FieldGimmickBossPresenter::SetBoss(std::shared_ptr<BossPiecePresenter> boss, const FieldLines& lines,
                                        const FieldLayer& gimmicks, const FieldLayer& gimmickCounts)
{
    _boss = std::move(boss);
    if (!_boss)
    {
        return;
    }
    auto start = FindPiece(lines, _boss.get());
    std::vector<std::pair<int, FieldCell>> stops;
    for (const auto& [line, rows] : gimmicks)
    {
        for (const auto& [row, value] : rows)
        {
            // The start cell is left out here because it is put at the front of the route below;
            // otherwise it would appear twice.
            if (static_cast<GimmickType>(value) == GimmickType::BossPosition &&
                (!start || *start != FieldCell{line, row}))
            {
                stops.emplace_back(LayerValue(gimmickCounts, line, row), FieldCell{line, row});
            }
        }
    }
    // Stops with equal counts keep the order of the layer. With the boss at (2, 3) and stops (5,
    // 3) of count 2 and (2, 6) of count 1, the route is (2, 3), (2, 6), (5, 3).
    std::stable_sort(stops.begin(), stops.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<int, int>> route;
    if (start)
    {
        route.push_back(*start);
    }
    for (const auto& stop : stops)
    {
        route.push_back(stop.second);
    }
    _boss->SetMovePositions(std::move(route));
}

bool FieldGimmickBossPresenter::IsNearPiece(const FieldLines& lines, FieldCell cell) const
{
    if (!_boss)
    {
        return false;
    }
    auto anchor = FindPiece(lines, _boss.get());
    if (!anchor)
    {
        return false;
    }
    for (auto bossCell : Square(*anchor))
    {
        // A distance of 1 excludes diagonals: for an anchor at (2, 3), cell (1, 3) is near but (1,
        // 2) is not. The boss's own cells lie next to each other, so they must be ruled out
        // separately.
        if (std::abs(bossCell.first - cell.first) + std::abs(bossCell.second - cell.second) == 1 &&
            !Contains(Square(*anchor), cell))
        {
            return true;
        }
    }
    return false;
}

void FieldGimmickBossPresenter::DamageFromLinkPiece(const FieldLines& lines,
                                                    const std::vector<FieldCell>& linkedCells)
{
    int damage = static_cast<int>(std::count_if(linkedCells.begin(), linkedCells.end(),
                                                [&](FieldCell cell) { return IsNearPiece(lines, cell); }));
    AddDamage(damage);
}

// A link that touches no boss cell gives 0 and must not start the damage reaction.
void FieldGimmickBossPresenter::AddDamage(int damage)
{
    if (_boss && damage > 0)
    {
        _boss->AddTotalDamage(damage);
        _boss->Damage({});
    }
}

// Ends early while the cool-down is above 0. Otherwise it finishes only once the animations
// registered in the group have completed.
Engine::Routine FieldGimmickBossPresenter::DecreaseBossCoolDown(const FieldLines& lines, float duration)
{
    if (!_boss)
    {
        co_return;
    }
    _boss->DecreaseCoolDown();
    if (_boss->CoolDown() > 0)
    {
        co_return;
    }
    CompletionGroup group;
    if (!TryMove(lines, duration, group))
    {
        Throw(lines, group);
    }
    _boss->EndBossAction();
    co_await group.Wait();
}

// Checks the whole target square before taking any piece, so a false result leaves the board
// untouched and the caller can throw instead.
bool FieldGimmickBossPresenter::TryMove(const FieldLines& lines, float duration, CompletionGroup& group)
{
    auto from = FindPiece(lines, _boss.get());
    if (!from || _boss->MovePositions().size() < 2 || _boss->CellPieces().size() != 3)
    {
        return false;
    }
    auto to = _boss->NextMovePosition();
    auto source = Square(*from);
    auto target = Square(to);
    for (auto cell : target)
    {
        // Cells shared by both squares hold the boss itself, so they are not checked as obstacles.
        if (Contains(source, cell))
        {
            continue;
        }
        auto piece = PieceAt(lines, cell.first, cell.second);
        if (!FieldRemovePieceModel::IsInside(lines, cell) || !piece || !FallsStraight(*piece) ||
            TesselInGameUtility::IsSideStaticPiece(piece->Type()))
        {
            return false;
        }
    }
    // All pieces are lifted before any is placed, because the squares may overlap and a placement
    // could otherwise hit a cell still in use.
    std::vector<FieldPiecePtr> bossPieces;
    for (auto cell : source)
    {
        bossPieces.push_back(lines[cell.first]->TakePiece(cell.second));
    }
    std::vector<FieldPiecePtr> displaced;
    std::vector<FieldCell> vacated;
    for (auto cell : target)
    {
        if (!Contains(source, cell))
        {
            displaced.push_back(lines[cell.first]->TakePiece(cell.second));
        }
    }
    // Both squares have four cells and share the same overlap, so there are as many vacated cells
    // as displaced pieces. Moving from (2, 3) to (3, 3), the pieces at (4, 3) and (4, 4) go to (2,
    // 3) and (2, 4).
    for (auto cell : source)
    {
        if (!Contains(target, cell))
        {
            vacated.push_back(cell);
        }
    }
    for (int i = 0; i < 4; ++i)
    {
        lines[target[i].first]->PlacePiece(target[i].second, bossPieces[i], duration, group.Add());
    }
    for (std::size_t i = 0; i < displaced.size(); ++i)
    {
        lines[vacated[i].first]->PlacePiece(vacated[i].second, displaced[i], duration, group.Add());
    }
    _boss->MoveNextPosition(group.Add());
    return true;
}

void FieldGimmickBossPresenter::Throw(const FieldLines& lines, CompletionGroup& group)
{
    auto normals = CellsWhere(lines, [](FieldCell, const FieldPiecePtr& piece)
                              { return TesselInGameUtility::IsNormalPiece(piece->Type()); });
    // With no normal piece on the board nothing turns to Dust, but the boss still plays its throw.
    if (!normals.empty())
    {
        auto [line, row] = normals[Engine::Random::Range(0, static_cast<int>(normals.size()))];
        lines[line]->ReplacePiece(row, FieldPieceType::Dust);
    }
    _boss->ThrowPiece(group.Add());
}

// Without a boss the callback runs at once, so the caller is not left waiting.
void FieldGimmickBossPresenter::Leave(std::function<void()> onCompleted)
{
    if (_boss)
    {
        _boss->Hide(std::move(onCompleted));
    }
    else if (onCompleted)
    {
        onCompleted();
    }
}

} // namespace Tessel
