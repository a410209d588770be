#pragma once

#include <string_view>

namespace Tessel
{

// The master parameters (table `parameter`) that size the hearts.
struct HeartParameterKey
{
    static constexpr std::string_view HeartMax = "heart_max";
    // Seconds until one heart comes back.
    static constexpr std::string_view HeartRecoveryInterval = "heart_recovery_interval";
    static constexpr std::string_view HeartRecoverMovieDailyCount = "heart_recovery_movie_daily_count";
    // Seconds per heart while the premium pass runs.
    static constexpr std::string_view PremiumPassHeartRecoveryInterval =
        "premium_pass_heart_recovery_interval";
};

} // namespace Tessel
