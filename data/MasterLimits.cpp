#include "data/MasterLimits.h"

#include "engine/Files/Settings.h"

#include <algorithm>

namespace Tessel
{

namespace
{
std::uint64_t Limit(const char* key, long long fallback)
{
    return static_cast<std::uint64_t>(
        std::max<long long>(Engine::Settings::Instance().GetInt(key, fallback), 0));
}
} // namespace

MasterLimits MasterLimits::FromSettings()
{
    constexpr long long MiB = 1024 * 1024;
    return {Limit("master.maxDownloadBytes", 32 * MiB), Limit("master.maxEntryBytes", 256 * MiB),
            Limit("master.maxTextBytes", 32 * MiB), Limit("master.maxValueBytes", 1 * MiB)};
}

} // namespace Tessel
