/*
 * Keeps the boss's counters and its route index, which wraps round so that the boss circles its
 * cells.
 */
#include "puzzle/BossPiece/BossPiecePresenter.h"

#include <algorithm>

namespace Tessel
{

void BossPiecePresenter::SetMoveCoolDown(int moveCoolDown)
{
    _boss.MoveCoolDown = std::max(1, moveCoolDown);
    _boss.CoolDown = _boss.MoveCoolDown;
}

void BossPiecePresenter::SetMovePositions(std::vector<std::pair<int, int>> positions)
{
    _boss.MovePositions = std::move(positions);
    _boss.RouteIndex = 0;
}

void BossPiecePresenter::DecreaseCoolDown()
{
    if (_boss.CoolDown > 0)
    {
        --_boss.CoolDown;
    }
}

// Only looks ahead. On a route of 3 cells, index 2 gives (2 + 1) % 3 = 0, the first cell; an empty
// route gives (-1, -1).
std::pair<int, int> BossPiecePresenter::NextMovePosition() const
{
    if (_boss.MovePositions.empty())
    {
        return {-1, -1};
    }
    return _boss.MovePositions[(_boss.RouteIndex + 1) % _boss.MovePositions.size()];
}

void BossPiecePresenter::MoveNextPosition(std::function<void()> onCompleted)
{
    if (!_boss.MovePositions.empty())
    {
        _boss.RouteIndex = (_boss.RouteIndex + 1) % static_cast<int>(_boss.MovePositions.size());
    }
    // Played even without a route, so the callback is still handed on.
    Play(FieldPieceAnim::Move, std::move(onCompleted));
}

void BossPiecePresenter::AddTotalDamage(int damage)
{
    _boss.TotalDamage += damage;
    _boss.MoveDamage += damage;
}

// After hits of 30 and 20 this shows 50, and a later hit of 10 shows 10.
void BossPiecePresenter::ShowTotalDamage()
{
    _boss.ShownTotalDamage = _boss.MoveDamage;
    _boss.MoveDamage = 0;
}

} // namespace Tessel
