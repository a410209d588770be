#pragma once

#include "data/MasterTables.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Tessel
{

// The play limit of a gacha option (gacha_detail's limit_play_type and limit_play_count):
// "Total" allows limit_play_count plays ever, "Daily" that many a day (days in UTC), "None" or
// an empty text no limit. The plays are counted in the player's mission keys
// ("gacha_play_{gachaId}_{detailId}"). Main thread only.
class GachaPlayLimit
{
public:
    // Whether the option has a limit of a known type.
    static bool IsLimited(const Gacha::GachaDetailEntity& option);
    // The plays left at now; nullopt for an option without a limit.
    static std::optional<int> PlaysLeft(const Gacha::GachaDetailEntity& option, std::int64_t now);
    // Counts one play at now; does not save (MissionKeyService::Save).
    static void CountPlay(const Gacha::GachaDetailEntity& option, std::int64_t now);
    // The limit as the gacha screen shows it: "残り1回" for a total limit, "本日残り2回" for a
    // daily one; empty without a limit.
    static std::string Describe(const Gacha::GachaDetailEntity& option, std::int64_t now);
};

} // namespace Tessel
