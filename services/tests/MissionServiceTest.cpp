/*
 * Drives missions through the services that feed them: finishing a stage raises the counts that
 * missions refer to by key, Refresh turns those counts into progress, and ReceiveReward pays into
 * the item balance. The time is passed to the mission calls, so a test can ask about another day
 * without waiting. The tests hold on to two rules: a reward is paid once, for a daily mission once
 * a day, and a mission behind another appears only after that one's reward is received.
 */
#include "services/Mission/MissionService.h"

#include "services/Item/ItemService.h"
#include "services/Mission/MissionKeyService.h"
#include "services/Stage/StageService.h"
#include "services/Time/GameClock.h"
#include "services/tests/support/ServiceFixture.h"

#include <algorithm>

using namespace Tessel;

namespace
{
constexpr std::int64_t Day = 24 * 60 * 60;

// A daily mission (two stages played today: money 10), a total one (one stage cleared: money
// 100) and one unlocked by it (three clears: money 1000).
class MissionServiceTest : public Testing::ServiceFixture
{
protected:
    MissionServiceTest()
    {
        Put(std::vector<MissionEntity>{Row(1, "Daily", 0, "stage_play", 2, 10),
                                       Row(2, "Normal", 0, "stage_clear", 1, 100),
                                       Row(3, "Normal", 2, "stage_clear", 3, 1000)});
    }

    static MissionEntity Row(int id, std::string type, int unlock, std::string key, int count, int money)
    {
        MissionEntity row;
        row.MissionId = id;
        row.MissionType = std::move(type);
        row.UnlockMissionId = unlock;
        row.MissionKey = std::move(key);
        row.ClearCount = count;
        row.ItemType = "Money";
        row.ItemVal = money;
        return row;
    }

    // The id must be in the list, since the result of the search is dereferenced unchecked. The
    // reference points into the caller's vector and ends with it or with its next assignment.
    static const MissionProgress& Of(const std::vector<MissionProgress>& missions, int id)
    {
        return *std::find_if(missions.begin(), missions.end(),
                             [id](const auto& m) { return m.Mission.MissionId == id; });
    }
};
} // namespace

TEST_F(MissionServiceTest, ProgressFollowsTheKeysAndARewardIsReceivedOnce)
{
    auto missions = MissionService::Refresh(Now);
    ASSERT_EQ(missions.size(), 2u); // mission 3 waits for mission 2's reward
    EXPECT_EQ(Of(missions, 2).Progress, 0);
    EXPECT_THROW(MissionService::ReceiveReward(2, Now), MissionException);

    // One cleared run counts both as a play and as a clear: mission 1 stands at 1 of 2, mission 2
    // at 1 of 1.
    StageService::FinishStage(1, 5000, true);
    missions = MissionService::Refresh(Now);
    EXPECT_EQ(Of(missions, 1).Progress, 1);
    EXPECT_FALSE(Of(missions, 1).IsClear);
    EXPECT_TRUE(Of(missions, 2).IsClear);
    EXPECT_EQ(MissionService::ReceivableCount(Now), 1);

    // Read before the reward is received, because the cleared stage can pay money too; the checks
    // below then look only at the 100 added by the mission.
    const int paidByTheStage = ItemService::Amount(ItemType::Money);
    EXPECT_EQ(MissionService::ReceiveReward(2, Now), (Reward{ItemType::Money, 0, 0, 100}));
    EXPECT_EQ(ItemService::Amount(ItemType::Money), paidByTheStage + 100);
    EXPECT_THROW(MissionService::ReceiveReward(2, Now), MissionException);
    Restart();
    EXPECT_THROW(MissionService::ReceiveReward(2, Now), MissionException);
    EXPECT_EQ(ItemService::Amount(ItemType::Money), paidByTheStage + 100);
    // Asserted first because size() - 2 would wrap around on a shorter list.
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[sent.size() - 2].Type, ActionLogType::ClearMission);
    EXPECT_EQ(sent.back().Type, ActionLogType::ReceiveMissionReward);

    // Its reward opened mission 3, which counts the clears made before.
    missions = MissionService::Refresh(Now);
    ASSERT_EQ(missions.size(), 3u);
    EXPECT_EQ(Of(missions, 3).Progress, 1);
}

TEST_F(MissionServiceTest, ADailyMissionStartsAgainTheNextDayAndNotOnAClockSetBack)
{
    // Failed runs are enough here, as mission 1 counts plays and not clears.
    StageService::FinishStage(1, 100, false);
    StageService::FinishStage(1, 100, false);
    EXPECT_EQ(MissionService::ReceiveReward(1, Now + 60).Value, 10);

    // Back on the previous day (a clock set back) the received reward stays received.
    EXPECT_THROW(MissionService::ReceiveReward(1, Now - Day), MissionException);

    // The next day it starts from nothing, and pays again once cleared that day.
    auto missions = MissionService::Refresh(Now + Day);
    EXPECT_EQ(Of(missions, 1).Progress, 0);
    EXPECT_FALSE(Of(missions, 1).IsReceived);
    // FinishStage is given no time, so the clock itself has to move for these two plays to count
    // for the next day.
    GameClock::SetNow(Now + Day);
    StageService::FinishStage(1, 100, false);
    StageService::FinishStage(1, 100, false);
    EXPECT_EQ(MissionService::ReceiveReward(1, Now + Day).Value, 10);
    EXPECT_EQ(ItemService::Amount(ItemType::Money), 20) << "failed runs pay nothing";
}
