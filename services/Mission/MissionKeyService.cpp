/*
 * Keeps one row per mission key in the player cache and counts into it. AddCount changes rows in
 * memory and Save writes the table. The daily count is reset lazily: a stale one stays in the row
 * until the next AddCount, so DailyCount compares the days before trusting it.
 */
#include "services/Mission/MissionKeyService.h"

#include "data/DataModel.h"
#include "services/Player/NextPrimaryIndex.h"

namespace Tessel
{

namespace
{
constexpr std::int64_t SecondsPerDay = 24 * 60 * 60;

// The pointer leads into the cache's own list, so adding a row can invalidate it.
PlayerMissionKey* Find(std::string_view missionKey)
{
    for (auto& row : DataModel::PlayerCacheInstance().PlayerMissionKeyEntities())
    {
        if (row.MissionKey == missionKey)
        {
            return &row;
        }
    }
    return nullptr;
}
} // namespace

void MissionKeyService::AddCount(std::string_view missionKey, std::int64_t now)
{
    auto* row = Find(missionKey);
    if (!row)
    {
        auto& rows = DataModel::PlayerCacheInstance().PlayerMissionKeyEntities();
        PlayerMissionKey added;
        added.PrimaryIndex = NextPrimaryIndex(rows);
        added.MissionKey = std::string(missionKey);
        rows.push_back(added);
        row = &rows.back();
    }
    // Whole division gives the UTC day: 86399 is day 0 and 86400 is day 1. A change of day in
    // either direction restarts the count, so the first action of a day leaves it at 1.
    if (row->DailyCountUpdateTime / SecondsPerDay != now / SecondsPerDay)
    {
        row->DailyCount = 0;
    }
    ++row->DailyCount;
    ++row->TotalCount;
    row->DailyCountUpdateTime = now;
}

void MissionKeyService::Save()
{
    DataModel::PlayerCacheInstance().SavePlayerMissionKeyEntities();
}

int MissionKeyService::TotalCount(std::string_view missionKey)
{
    const auto* row = Find(missionKey);
    return row ? row->TotalCount : 0;
}

int MissionKeyService::DailyCount(std::string_view missionKey, std::int64_t now)
{
    const auto* row = Find(missionKey);
    return row && row->DailyCountUpdateTime / SecondsPerDay == now / SecondsPerDay ? row->DailyCount : 0;
}

} // namespace Tessel
