#pragma once

#include "services/Reward/Reward.h"

#include <cstdint>
#include <optional>

namespace Tessel
{

// The gift box's advertisement reward: after a watched advertisement the player receives one
// reward drawn by weight from gift_box_ad_reward, at most DailyLimit times a day (the parameter
// "gift_box_ad_reward_daily_count"; UTC days). The day's count is kept in player_info
// (gift_box_ad_reward_daily_count and its update time) and starts again on a new day. Main thread
// only.
class GiftBoxAdRewardService
{
public:
    static constexpr const char* DailyLimitKey = "gift_box_ad_reward_daily_count";
    static constexpr std::int64_t DaySeconds = 24 * 60 * 60;

    static int DailyLimit();
    // Rewards received on the day of now.
    static int TodayCount(std::int64_t now);
    static int RemainingToday(std::int64_t now);
    static bool CanReceive(std::int64_t now) { return RemainingToday(now) > 0; }

    // Draws and hands out one reward for a watched advertisement and counts it, in one
    // transaction; nullopt, changing nothing, when the day's rewards are used up or master data
    // has none. A reward that cannot be handed out throws and is not counted: AddHeartException
    // (hearts full), RewardException (RewardService refuses it).
    static std::optional<Reward> ReceiveReward(std::int64_t now);
};

} // namespace Tessel
