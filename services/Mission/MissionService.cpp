/*
 * Derives each mission's progress from the counters of MissionKeyService and keeps the result in
 * the player's mission rows. Refresh picks the missions that show at a time, brings their rows up
 * to date, saves if one changed and builds the list for display. The other two public methods
 * start from Refresh, so they judge current rows. A received reward is marked in the row, and that
 * mark also unlocks the missions that name this one.
 */
#include "services/Mission/MissionService.h"

#include "data/DataModel.h"
#include "services/ActionLog/ActionLogService.h"
#include "services/Mission/MissionKeyService.h"
#include "services/Player/NextPrimaryIndex.h"
#include "services/Player/PlayerTransaction.h"
#include "services/Reward/RewardService.h"
#include "services/Time/TimeText.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tessel
{

namespace
{
std::vector<PlayerMission>& Rows()
{
    return DataModel::PlayerCacheInstance().PlayerMissionEntities();
}

// The pointer leads into the cached list and may dangle once a row is added, so callers look the
// row up again instead of keeping it.
PlayerMission* FindRow(int missionId)
{
    for (auto& row : Rows())
    {
        if (row.MissionId == missionId)
        {
            return &row;
        }
    }
    return nullptr;
}

bool IsDaily(const MissionEntity& mission)
{
    return mission.MissionType == MissionService::Daily;
}

// An unlock id of 0 means no condition. Otherwise being cleared is not enough: the reward of the
// named mission must have been received.
bool IsUnlocked(const MissionEntity& mission)
{
    if (mission.UnlockMissionId == 0)
    {
        return true;
    }
    const auto* row = FindRow(mission.UnlockMissionId);
    return row && row->IsReciveReward;
}

// The player's row of the mission at now, made when missing and started again on a later day for
// a daily mission (not on an earlier one: a clock set back gives no second reward); answers
// whether it changed.
bool UpdateRow(const MissionEntity& mission, std::int64_t now)
{
    auto* row = FindRow(mission.MissionId);
    bool isChanged = false;
    if (!row)
    {
        PlayerMission added;
        added.PrimaryIndex = NextPrimaryIndex(Rows());
        added.MissionType = mission.MissionType;
        added.MissionId = mission.MissionId;
        added.IsClear = false;
        added.IsReciveReward = false;
        added.IsNew = true;
        added.CreatedTime = static_cast<std::int32_t>(now);
        added.EventId = mission.EventId;
        added.AreaId = mission.MapId;
        // Taken from the list after the insertion, so the steps below change the stored row and
        // not the local copy.
        row = &Rows().emplace_back(added);
        isChanged = true;
    }
    // For a daily mission CreatedTime marks the day its current round belongs to, so it moves
    // along with the reset. Setting the progress to 0 lets today's count, which may be smaller
    // than yesterday's, be taken over below.
    if (IsDaily(mission) && MissionKeyService::DayOf(now) > MissionKeyService::DayOf(row->CreatedTime))
    {
        row->CreatedTime = static_cast<std::int32_t>(now);
        row->IsClear = false;
        row->IsReciveReward = false;
        row->ProgressCount = 0;
        isChanged = true;
    }
    const int counted = IsDaily(mission) ? MissionKeyService::DailyCount(mission.MissionKey, now)
                                         : MissionKeyService::TotalCount(mission.MissionKey);
    // Progress stops at the goal: with a ClearCount of 5, a count of 7 gives 5. The inner max
    // keeps the upper bound from falling below 0, which std::clamp does not allow.
    const int progress = std::clamp(counted, 0, std::max(mission.ClearCount, 0));
    // Progress only grows within a day: a count that another day reset does not undo a clear.
    if (progress > row->ProgressCount)
    {
        row->ProgressCount = progress;
        isChanged = true;
    }
    // A mission whose ClearCount is 0 is clear as soon as its row is made.
    const bool isClear = row->ProgressCount >= mission.ClearCount;
    if (isClear && !row->IsClear)
    {
        row->IsClear = true;
        isChanged = true;
    }
    return isChanged;
}

// The pointers lead into the master data cache and are meant for use within one call.
std::vector<const MissionEntity*> Showing(std::int64_t now)
{
    std::vector<const MissionEntity*> missions;
    for (const auto& mission : DataModel::OutgameCacheInstance().Entities<MissionEntity>())
    {
        if (TimeText::IsWithin(mission.StartDate, mission.EndDate, now) && IsUnlocked(mission))
        {
            missions.push_back(&mission);
        }
    }
    return missions;
}
} // namespace

std::vector<MissionProgress> MissionService::Refresh(std::int64_t now)
{
    bool isChanged = false;
    for (const auto* mission : Showing(now))
    {
        // UpdateRow stands first because || would skip it once isChanged is true, leaving the
        // later missions without an update.
        isChanged = UpdateRow(*mission, now) || isChanged;
    }
    if (isChanged)
    {
        DataModel::PlayerCacheInstance().SavePlayerMissionEntities();
    }
    std::vector<MissionProgress> shown;
    // Asked again because a daily reset above can take back a received mark and so lock a mission
    // that depends on it. No update sets that mark, so this list holds no mission the first one
    // lacked, and FindRow finds a row for each.
    for (const auto* mission : Showing(now))
    {
        const auto* row = FindRow(mission->MissionId);
        shown.push_back(
            {*mission, row->ProgressCount, row->IsClear, row->IsReciveReward,
             Reward::FromMaster(mission->ItemType, mission->ItemId01, mission->ItemId02, mission->ItemVal)});
    }
    return shown;
}

// This is more than a read: Refresh may add or reset rows and save them.
int MissionService::ReceivableCount(std::int64_t now)
{
    const auto missions = Refresh(now);
    return static_cast<int>(std::count_if(missions.begin(), missions.end(),
                                          [](const auto& m) { return m.IsClear && !m.IsReceived; }));
}

Reward MissionService::ReceiveReward(int missionId, std::int64_t now)
{
    // Refreshing first means a daily mission received yesterday is already open again when it is
    // checked here.
    const auto missions = Refresh(now);
    const auto mission =
        std::find_if(missions.begin(), missions.end(),
                     [missionId](const auto& m) { return m.Mission.MissionId == missionId; });
    if (mission == missions.end())
    {
        throw MissionException(fmt::format("mission {} is not showing", missionId));
    }
    if (!mission->IsClear)
    {
        throw MissionException(fmt::format("mission {} is not cleared", missionId));
    }
    if (mission->IsReceived)
    {
        throw MissionException(fmt::format("the reward of mission {} was received", missionId));
    }
    // The grant comes before the mark, so when it throws, the mission is not marked as received.
    // The row is looked up by id after the grant rather than through a pointer kept from before.
    RunPlayerTransaction(
        [&]
        {
            RewardService::Grant(mission->Prize, now);
            FindRow(missionId)->IsReciveReward = true;
            DataModel::PlayerCacheInstance().SavePlayerMissionEntities();
        });
    // The logs follow the transaction, so a reward that could not be granted sends none.
    ActionLogService::Send(ActionLogType::ClearMission, {std::to_string(missionId)});
    ActionLogService::Send(
        ActionLogType::ReceiveMissionReward,
        {fmt::format("{},{},{}", missionId, mission->Mission.ItemType, mission->Prize.Value)});
    return mission->Prize;
}

} // namespace Tessel
