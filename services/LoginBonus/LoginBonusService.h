#pragma once

#include "services/Reward/Reward.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tessel
{

// One login bonus received: the rewards of its days in order (a calendar for the screen), the
// day received now (from 1), and whether that day's reward went to the gift box because it
// could not be handed out at once (hearts full) or is kept there until used (an unlimited-heart
// item).
struct LoginBonusReceipt
{
    std::string Name;
    std::vector<Reward> Days;
    int ReceivedDay = 0;
    bool IsSentToGiftBox = false;
};

// The login bonuses: the normal one (master `login_bonus`: groups of days, one group after the
// other and round again; the player's place in player_info) and the special ones running at the
// time (`special_login_bonus` with their `special_login_bonus_detail` days, each received once;
// the player's place in player_special_login_bonus). One day's bonus per calendar day of the
// game's clock (the server's time; days in UTC): a clock set back never gives a day twice.
// Main thread only.
class LoginBonusService
{
public:
    // Receives today's bonuses the player has not received yet, hands out their rewards (into the
    // gift box when they cannot be handed out now), records the day and counts the login mission
    // key, all in one transaction; answers nothing on a second call the same day.
    static std::vector<LoginBonusReceipt> ReceiveToday(std::int64_t now);
    // Whether ReceiveToday(now) would hand something out.
    static bool HasBonusToday(std::int64_t now);
    // The time the next day's bonus can be received: the start of the day after the last one
    // received (now when the bonus of today is still waiting).
    static std::int64_t NextTime(std::int64_t now);
};

} // namespace Tessel
