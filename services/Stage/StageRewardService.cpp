/*
 * Decides by chance what a clear pays, then pays it in a separate step. Draw changes no player
 * data and answers a list; Give adds that list to the player's items, so the caller can record
 * what was paid.
 */
#include "services/Stage/StageRewardService.h"

#include "data/DataModel.h"
#include "engine/Files/Random.h"
#include "engine/Log/Log.h"
#include "services/Item/ConvertUtility.h"
#include "services/Item/ItemService.h"
#include "services/Time/TimeText.h"

#include <fmt/format.h>

namespace Tessel
{

namespace
{
// Certain and impossible chances are settled without using a random number. At 25 percent a value
// of 0.2 hits (20 < 25), and 0.25 misses.
bool Hits(float percent)
{
    return percent >= 100.0f || (percent > 0.0f && Engine::Random::Value() * 100.0f < percent);
}

bool IsCountedItem(ItemType type)
{
    return type == ItemType::Money || type == ItemType::SaladSmall || type == ItemType::SaladMedium ||
           type == ItemType::SaladLarge;
}
} // namespace

std::vector<StageRewardItem> StageRewardService::Draw(bool isFirstClear, std::int64_t now)
{
    const std::string type = isFirstClear ? FirstClearType : ClearType;
    auto& ingame = DataModel::IngameCacheInstance();
    std::vector<StageRewardItem> rewards;
    for (const auto& reward : ingame.Entities<StageRewardEntity>())
    {
        // The chance is tested last, so rows of another type or outside their dates use up no
        // random number.
        if (reward.Type != type || !TimeText::IsWithin(reward.StartDate, reward.EndDate, now) ||
            !Hits(reward.Percent))
        {
            continue;
        }
        // Runs for each reward row that hit: with two hits, every detail row of the type gets two
        // separate chances.
        for (const auto& detail : ingame.Entities<StageRewardDetailEntity>())
        {
            if (detail.Type != type || detail.Amount <= 0 || !Hits(detail.Percent))
            {
                continue;
            }
            const auto item = ConvertUtility::Str2ItemType(detail.Item);
            if (!IsCountedItem(item))
            {
                Engine::Log::Warning(
                    fmt::format("a stage reward of \"{}\" cannot be paid; it is left out", detail.Item));
                continue;
            }
            rewards.push_back({item, detail.Amount});
        }
    }
    return rewards;
}

void StageRewardService::Give(const std::vector<StageRewardItem>& rewards)
{
    for (const auto& reward : rewards)
    {
        ItemService::Add(reward.Type, reward.Amount);
    }
}

} // namespace Tessel
