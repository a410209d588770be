#include "services/Time/GameClock.h"

#include <chrono>

namespace Tessel
{

namespace
{
std::optional<std::int64_t>& FixedNow()
{
    static std::optional<std::int64_t> now;
    return now;
}

std::int64_t& DebugOffsetSeconds()
{
    static std::int64_t offset = 0;
    return offset;
}
} // namespace

std::int64_t GameClock::GetNow()
{
    if (FixedNow())
    {
        return *FixedNow() + DebugOffsetSeconds();
    }
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
               .count() +
           DebugOffsetSeconds();
}

void GameClock::SetNow(std::optional<std::int64_t> now)
{
    FixedNow() = now;
}

void GameClock::SetDebugOffset(std::int64_t seconds)
{
    DebugOffsetSeconds() = seconds;
}

std::int64_t GameClock::DebugOffset()
{
    return DebugOffsetSeconds();
}

} // namespace Tessel
