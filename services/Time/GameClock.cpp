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

std::int64_t& OffsetSeconds()
{
    static std::int64_t offset = 0;
    return offset;
}
} // namespace

std::int64_t GameClock::GetNow()
{
    if (FixedNow())
    {
        return *FixedNow() + OffsetSeconds();
    }
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
               .count() +
           OffsetSeconds();
}

void GameClock::SetNow(std::optional<std::int64_t> now)
{
    FixedNow() = now;
}

void GameClock::SetOffset(std::int64_t seconds)
{
    OffsetSeconds() = seconds;
}

std::int64_t GameClock::Offset()
{
    return OffsetSeconds();
}

} // namespace Tessel
