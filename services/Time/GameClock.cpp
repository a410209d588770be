/*
 * Adds two independent offsets to a device time that can be replaced by a fixed one. All three
 * values live in one static state, so a change reaches each later reading.
 */
#include "services/Time/GameClock.h"

#include <chrono>

namespace Tessel
{

namespace
{
struct ClockState
{
    std::optional<std::int64_t> fixedNow;
    std::int64_t serverOffset = 0;
    std::int64_t debugOffset = 0;
};

ClockState& State()
{
    static ClockState state;
    return state;
}
} // namespace

std::int64_t GameClock::GetNow()
{
    return DeviceNow() + State().serverOffset + State().debugOffset;
}

std::int64_t GameClock::DeviceNow()
{
    // The fixed time replaces only the device clock; GetNow still adds the offsets: 1000 fixed
    // with offsets 5 and 60 reads as 1065.
    if (State().fixedNow)
    {
        return *State().fixedNow;
    }
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void GameClock::SetNow(std::optional<std::int64_t> now)
{
    State().fixedNow = now;
}

void GameClock::SetServerOffset(std::int64_t seconds)
{
    State().serverOffset = seconds;
}

std::int64_t GameClock::ServerOffset()
{
    return State().serverOffset;
}

void GameClock::SetDebugOffset(std::int64_t seconds)
{
    State().debugOffset = seconds;
}

std::int64_t GameClock::DebugOffset()
{
    return State().debugOffset;
}

} // namespace Tessel
