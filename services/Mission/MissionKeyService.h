#pragma once

#include <cstdint>
#include <string_view>

namespace Tessel
{

// The counters that missions are measured by (player_mission_key), one row per mission key:
// how often the action happened in total and on the day of the last count (days in UTC).
// Main thread only.
class MissionKeyService
{
public:
    static constexpr std::string_view FlufferGacha = "gacha_fluffer";
    static constexpr std::string_view FurnitureGacha = "gacha_furniture";
    static constexpr std::string_view Login = "login";
    static constexpr std::string_view StagePlay = "stage_play";
    static constexpr std::string_view StageClear = "stage_clear";

    // Counts the action once at now, adding the key's row when missing. Does not save (Save), so
    // a caller can save it with the rest of one action.
    static void AddCount(std::string_view missionKey, std::int64_t now);
    static void Save();
    // The key's total count, 0 without a row.
    static int TotalCount(std::string_view missionKey);
    // The key's count on the day of now, 0 without a row or when its last count was another day.
    static int DailyCount(std::string_view missionKey, std::int64_t now);
    // The day of a time (UTC days since 1970), by which daily counts and rewards go.
    static std::int64_t DayOf(std::int64_t time);
};

} // namespace Tessel
