#pragma once

#include <cstdint>
#include <optional>

namespace Tessel
{

// The current time of the game services, in whole seconds of Unix time. It follows the system
// clock unless a fixed time is set (tests, and commands run with --now), moved by the offset the
// debug menu sets (0 unless set). Main thread only.
class GameClock
{
public:
    static std::int64_t GetNow();
    // A fixed time, or the system clock again for std::nullopt.
    static void SetNow(std::optional<std::int64_t> now);
    // Seconds added to the time, fixed or not; hearts, login bonuses and missions follow it.
    static void SetDebugOffset(std::int64_t seconds);
    static std::int64_t DebugOffset();
};

} // namespace Tessel
