#pragma once

#include "data/MasterTables.h"
#include "services/Reward/Reward.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace Tessel
{

// A mission reward that cannot be received: not cleared, already received, unknown.
class MissionException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A mission as the player sees it: its master row, how far it is and whether its reward waits.
struct MissionProgress
{
    MissionEntity Mission;
    int Progress = 0;
    bool IsClear = false;
    bool IsReceived = false;
    Reward Prize;
};

// The missions of master data (`mission`) and the player's state of each (player_mission).
// A mission counts its mission key (player_mission_key): "Daily" missions (mission_type) today's
// count and start again every day (days in UTC of the game's clock), the others the total. A
// mission shows while it runs (its dates) and once the mission it names in unlock_mission_id
// has had its reward received. Main thread only.
class MissionService
{
public:
    static constexpr std::string_view Daily = "Daily";

    // The missions showing at now with their progress, updating and saving the player's rows.
    static std::vector<MissionProgress> Refresh(std::int64_t now);
    // How many rewards wait at now.
    static int ReceivableCount(std::int64_t now);
    // Hands out the reward of a cleared mission once and records it, in one transaction, and
    // sends the ClearMission and ReceiveMissionReward action logs. Throws MissionException when
    // the mission is not showing, not cleared or already received; AddHeartException when its
    // hearts do not fit now (nothing is recorded then).
    static Reward ReceiveReward(int missionId, std::int64_t now);
};

} // namespace Tessel
