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
} // namespace

std::int64_t GameClock::GetNow()
{
    if (FixedNow())
    {
        return *FixedNow();
    }
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void GameClock::SetNow(std::optional<std::int64_t> now)
{
    FixedNow() = now;
}

} // namespace Tessel
