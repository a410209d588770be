#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Tessel
{

// The state of a boss: which boss, its cool-down over the moves, the damage taken (in total
// and during the current move) and its route of anchor cells (line, row).
struct BossPieceModel
{
    static constexpr int DefaultMoveCoolDown = 3;

    int BossId = 0;
    int UniqueId = 0;
    std::string DummyPrefab;
    int MoveCoolDown = DefaultMoveCoolDown;
    int CoolDown = DefaultMoveCoolDown;
    int TotalDamage = 0;
    int MoveDamage = 0;
    int ShownTotalDamage = 0;
    std::vector<std::pair<int, int>> MovePositions;
    int RouteIndex = 0;
};

} // namespace Tessel
