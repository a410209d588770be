#pragma once

#include "services/Item/ItemType.h"

#include <cstdint>
#include <vector>

namespace Tessel
{

// One item a cleared stage paid.
struct StageRewardItem
{
    ItemType Type = ItemType::None;
    int Amount = 0;
    bool operator==(const StageRewardItem&) const = default;
};

// What clearing a stage pays (master `stage_reward` and `stage_reward_detail`). A stage_reward
// row of the type "FirstClear" pays the first clear of a stage, one of the type "Clear" every
// later clear; it counts while open (start and end dates) and pays with its percent chance.
// Each stage_reward_detail row of that type then pays its amount of its item with its own
// percent chance (100 and more: always). The items are the ones counted in player_items (money
// and the salads); other items are left out with a warning. Main thread only.
class StageRewardService
{
public:
    static constexpr const char* FirstClearType = "FirstClear";
    static constexpr const char* ClearType = "Clear";

    // Draws the rewards of a clear at now (the engine's random generator decides the chances).
    static std::vector<StageRewardItem> Draw(bool isFirstClear, std::int64_t now);
    // Hands the rewards out and saves them; run it inside the transaction of the clear.
    static void Give(const std::vector<StageRewardItem>& rewards);
};

} // namespace Tessel
