/*
 * Turns an option's limit text and count into the plays that remain, by comparing them with a
 * counter kept in the mission keys. PlaysLeft, CountPlay and Describe all go through TypeOf, so
 * one reading of the text decides whether a counter is read, raised or shown.
 */
#include "services/Gacha/GachaPlayLimit.h"

#include "engine/Log/Log.h"
#include "services/Mission/MissionKeyService.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tessel
{

namespace
{
enum class LimitType
{
    None,
    Total,
    Daily,
};

LimitType TypeOf(const Gacha::GachaDetailEntity& option)
{
    if (option.LimitPlayType == "Total")
    {
        return LimitType::Total;
    }
    if (option.LimitPlayType == "Daily")
    {
        return LimitType::Daily;
    }
    // An unknown text counts as no limit, with a warning on each call, so such a row stays
    // playable.
    if (!option.LimitPlayType.empty() && option.LimitPlayType != "None")
    {
        Engine::Log::Warning(fmt::format("gacha option {} has the unknown play limit \"{}\"; it is not limited",
                                         option.GachaDetailId, option.LimitPlayType));
    }
    return LimitType::None;
}

std::string KeyOf(const Gacha::GachaDetailEntity& option)
{
    return fmt::format("gacha_play_{}_{}", option.GachaId, option.GachaDetailId);
}
} // namespace

bool GachaPlayLimit::IsLimited(const Gacha::GachaDetailEntity& option)
{
    return TypeOf(option) != LimitType::None;
}

std::optional<int> GachaPlayLimit::PlaysLeft(const Gacha::GachaDetailEntity& option, std::int64_t now)
{
    const auto type = TypeOf(option);
    if (type == LimitType::None)
    {
        return std::nullopt;
    }
    // Both limits use the same key; the type picks only which count of it is read.
    const int played = type == LimitType::Total ? MissionKeyService::TotalCount(KeyOf(option))
                                                : MissionKeyService::DailyCount(KeyOf(option), now);
    // With a limit of 3 and 5 plays counted, 3 - 5 = -2 becomes 0, the value PlayGacha compares
    // with.
    return std::max(option.LimitPlayCount - played, 0);
}

void GachaPlayLimit::CountPlay(const Gacha::GachaDetailEntity& option, std::int64_t now)
{
    if (IsLimited(option))
    {
        MissionKeyService::AddCount(KeyOf(option), now);
    }
}

std::string GachaPlayLimit::Describe(const Gacha::GachaDetailEntity& option, std::int64_t now)
{
    const auto left = PlaysLeft(option, now);
    if (!left)
    {
        return {};
    }
    return fmt::format("{}残り{}回", TypeOf(option) == LimitType::Daily ? "本日" : "", *left);
}

} // namespace Tessel
