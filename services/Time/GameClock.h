#pragma once

#include <cstdint>
#include <optional>

namespace Tessel
{

// The current time of the game services, in whole seconds of Unix time: the game server's time,
// which is the device clock plus the offset the title measured against the server (0 until it
// has), so that hearts, login bonuses and missions do not follow a device clock that was set
// back or forward, moved by the offset the debug menu sets (0 unless set). The device clock is the system clock unless a fixed time is set (tests, and
// commands run with --now). Main thread only.
class GameClock
{
public:
    static std::int64_t GetNow();
    // The device's own clock (the fixed time when one is set).
    static std::int64_t DeviceNow();
    // A fixed device time, or the system clock again for std::nullopt.
    static void SetNow(std::optional<std::int64_t> now);
    // Seconds the server's clock is ahead of the device's.
    static void SetServerOffset(std::int64_t seconds);
    static std::int64_t ServerOffset();
    // Seconds the debug menu moves the game's time by; hearts, login bonuses and missions follow it.
    static void SetDebugOffset(std::int64_t seconds);
    static std::int64_t DebugOffset();
};

} // namespace Tessel
