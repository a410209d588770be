/*
 * Draws a weighted gift box reward and keeps its daily count. The stored count means something
 * only together with its update time: TodayCount reads it as 0 once the day differs, so no reset
 * is ever written. ReceiveReward checks the limit, draws among the rows, then grants the reward
 * and stores the new count in one transaction.
 */
#include "services/Advert/GiftBoxAdRewardService.h"

#include "data/DataModel.h"
#include "services/Gacha/LotteryUtility.h"
#include "services/Parameter/ParameterService.h"
#include "services/Player/PlayerInfoService.h"
#include "services/Player/PlayerTransaction.h"
#include "services/Reward/RewardService.h"

#include <algorithm>
#include <cmath>

namespace Tessel
{

namespace
{
// Integer division gives day numbers: 86399 is in day 0 and 86400 in day 1, so they differ though
// one second apart.
bool IsSameDay(std::int64_t a, std::int64_t b)
{
    return a / GiftBoxAdRewardService::DaySeconds == b / GiftBoxAdRewardService::DaySeconds;
}
} // namespace

int GiftBoxAdRewardService::DailyLimit()
{
    return std::max(0, static_cast<int>(std::lround(ParameterService::GetNumber(DailyLimitKey))));
}

int GiftBoxAdRewardService::TodayCount(std::int64_t now)
{
    const auto& info = PlayerInfoService::Info();
    return IsSameDay(info.GiftBoxAdRewardDailyCountUpdateTime, now) ? info.GiftBoxAdRewardDailyCount : 0;
}

int GiftBoxAdRewardService::RemainingToday(std::int64_t now)
{
    // The floor matters when the limit drops below the count: limit 3 with 5 received gives 0, not
    // -2.
    return std::max(0, DailyLimit() - TodayCount(now));
}

std::optional<Reward> GiftBoxAdRewardService::ReceiveReward(std::int64_t now)
{
    if (!CanReceive(now))
    {
        return std::nullopt;
    }
    const auto& rows = DataModel::OutgameCacheInstance().Entities<GiftBoxAdRewardEntity>();
    std::vector<LotteryUtility::LotData> lots;
    for (const auto& row : rows)
    {
        // Rows without a positive weight stay out of the draw.
        if (row.Weight > 0)
        {
            lots.push_back({row.PrimaryIndex, static_cast<float>(row.Weight)});
        }
    }
    const auto pick = LotteryUtility::WeightPick(lots);
    if (!pick)
    {
        return std::nullopt;
    }
    const auto row =
        std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.PrimaryIndex == pick->Id; });
    const auto reward = Reward::FromMaster(row->ItemType, row->ItemId1, row->ItemId2, row->ItemVal);
    const int count = TodayCount(now) + 1;
    RunPlayerTransaction(
        [&]
        {
            // Granting comes first, so an exception from it leaves the count untouched.
            RewardService::Grant(reward, now);
            auto& info = PlayerInfoService::Info();
            info.GiftBoxAdRewardDailyCount = count;
            info.GiftBoxAdRewardDailyCountUpdateTime = now;
            PlayerInfoService::Save();
        });
    return reward;
}

} // namespace Tessel
