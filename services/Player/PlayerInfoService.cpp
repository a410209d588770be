/*
 * Gives access to the single player info record and derives the premium pass from it. The end of
 * the pass is not stored: it is the purchase date plus a fixed duration.
 */
#include "services/Player/PlayerInfoService.h"

#include "services/Player/PlayerRecord.h"
#include "services/Time/TimeText.h"

namespace Tessel
{

void PlayerInfoService::Initialize()
{
    Info();
}

PlayerInfo& PlayerInfoService::Info()
{
    return EnsurePlayerRecord(DataModel::PlayerCacheInstance().PlayerInfoEntity(),
                              &PlayerCache::SavePlayerInfo);
}

void PlayerInfoService::Save()
{
    DataModel::PlayerCacheInstance().SavePlayerInfo();
}

std::int64_t PlayerInfoService::PremiumPassEndTime()
{
    return TimeText::ToUnix(Info().PremiumPassPurchaseDate) + PremiumPassDurationSeconds;
}

bool PlayerInfoService::IsPremiumPassActive(std::int64_t now)
{
    // The count is tested first, so the date is not read for a player without a purchase. The end
    // second itself still counts as active.
    return Info().PremiumPassPurchaseCount > 0 && PremiumPassEndTime() >= now;
}

// With a pass ending at 5000, a purchase at 1000 stores 5000 as the start, so no remaining time is
// lost.
void PlayerInfoService::PurchasePremiumPass(std::int64_t now)
{
    auto& info = Info();
    // A pass still running is extended: its new start is where the old one ends.
    const auto start = IsPremiumPassActive(now) ? PremiumPassEndTime() : now;
    info.PremiumPassPurchaseDate = TimeText::FromUnix(start);
    ++info.PremiumPassPurchaseCount;
    Save();
}

} // namespace Tessel
