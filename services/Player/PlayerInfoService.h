#pragma once

#include "data/PlayerTables.h"

#include <cstdint>

namespace Tessel
{

// The player's own record (player_info): chance points and the premium pass. Reads and writes
// the player cache. Main thread only.
class PlayerInfoService
{
public:
    // A premium pass lasts this long from its purchase.
    static constexpr std::int64_t PremiumPassDurationSeconds = 30LL * 24 * 60 * 60;

    // Creates the record when there is none (its columns' defaults).
    static void Initialize();
    static PlayerInfo& Info();
    static void Save();

    // The end of the premium pass: its purchase time (Unix seconds as text) plus the duration.
    // A player who never bought one has an end long past.
    static std::int64_t PremiumPassEndTime();
    static bool IsPremiumPassActive(std::int64_t now);
    // Records a purchase at now: the pass runs from now, or is extended when still running.
    static void PurchasePremiumPass(std::int64_t now);
};

} // namespace Tessel
