#pragma once

#include "services/Notification/ILocalNotificationCenter.h"

#include <cstdint>
#include <vector>

namespace Tessel
{

// What the game schedules when it goes to the background, from the services' state at now:
// "heart_full" at the time the hearts are full again (HeartService's full-recovery time) while
// some are missing and no infinite period runs, and "login_bonus" at the start of the next day
// (UTC), when the next login bonus can be received. Nothing while the player has turned notices
// off (player_option.enable_notice). Main thread only; the services must be initialised.
class LocalNotificationPlanner
{
public:
    static constexpr const char* HeartFullId = "heart_full";
    static constexpr const char* LoginBonusId = "login_bonus";
    static constexpr std::int64_t DaySeconds = 24 * 60 * 60;

    static std::vector<LocalNotification> Plan(std::int64_t now);

    // The background and return of the application: cancels what was pending and schedules the
    // plan on going to the background; cancels it all on return.
    static void OnPause(ILocalNotificationCenter& center, bool paused, std::int64_t now);
};

} // namespace Tessel
