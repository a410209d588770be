/*
 * Plans local notices from the heart state and the calendar and writes them to a file when the
 * game goes to the background. Plan works out a list for a given time; OnPause hands such a list
 * to the notification center, or cancels it when the game comes back. The heart notice is checked
 * against the heart service itself, so both must agree on the second at which the hearts are full.
 */
#include "services/Notification/LocalNotificationPlanner.h"

#include "services/Heart/HeartService.h"
#include "services/Notification/FileNotificationCenter.h"
#include "services/Option/PlayerOptionService.h"
#include "services/tests/support/ServiceFixture.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include <fstream>

using namespace Tessel;

namespace
{
// The sample master data: 5 hearts, one every 1800 s.
class LocalNotificationPlannerTest : public Testing::ServiceFixture
{
protected:
    // Hearts start full, so a heart notice can appear just after a test has used one.
    LocalNotificationPlannerTest()
    {
        HeartService::Init();
        HeartService::InitializeHeart();
    }

    // Returns a copy, so the result stays valid after the temporary list from Plan is gone.
    static std::optional<LocalNotification> Find(const std::vector<LocalNotification>& list,
                                                 const std::string& id)
    {
        for (const auto& notification : list)
        {
            if (notification.Id == id)
            {
                return notification;
            }
        }
        return std::nullopt;
    }
};
} // namespace

TEST_F(LocalNotificationPlannerTest, TheHeartsFullNoticeComesWhenTheLastMissingHeartIsBack)
{
    HeartService::UseHeart();
    HeartService::UseHeart();
    const auto later = Now + 1000; // one heart is on its way back already

    const auto heart = Find(LocalNotificationPlanner::Plan(later), LocalNotificationPlanner::HeartFullId);
    ASSERT_TRUE(heart);
    // The time is absolute: planning 1000 s later does not move it.
    EXPECT_EQ(heart->FireAt, Now + 2 * 1800);
    // At that time the hearts are full, one second before they are not.
    HeartService::UpdateHeartInfo(heart->FireAt - 1);
    // One second is left of the last interval, so one heart is still missing.
    EXPECT_EQ(HeartService::CurrentHeartCount(), 4);
    HeartService::UpdateHeartInfo(heart->FireAt);
    EXPECT_EQ(HeartService::CurrentHeartCount(), HeartService::MaxHeart());
}

TEST_F(LocalNotificationPlannerTest, FullOrInfiniteHeartsNeedNoNoticeAndTheLoginBonusComesTheNextDay)
{
    const auto full = LocalNotificationPlanner::Plan(Now + 5);
    EXPECT_FALSE(Find(full, LocalNotificationPlanner::HeartFullId));
    const auto bonus = Find(full, LocalNotificationPlanner::LoginBonusId);
    ASSERT_TRUE(bonus);
    // The notice is set for the next midnight and not for 24 hours after the time of planning.
    EXPECT_EQ(bonus->FireAt, Now + LocalNotificationPlanner::DaySeconds); // Now is a midnight

    // One heart is missing before the infinite period begins, and another use follows during it.
    // Neither may lead to a notice, as the infinite item fills the hearts and uses are then free.
    HeartService::UseHeart();
    HeartService::AddInfiniteHeart(600, Now);
    HeartService::UseHeart();
    EXPECT_FALSE(Find(LocalNotificationPlanner::Plan(Now), LocalNotificationPlanner::HeartFullId));
}

TEST_F(LocalNotificationPlannerTest, NoticesTurnedOffScheduleNothing)
{
    // Without this the heart notice would be absent anyway.
    HeartService::UseHeart();
    // Creates the option record, which has to exist before the switch in it can be set.
    PlayerOptionService::Initialize();
    DataModel::PlayerCacheInstance().PlayerOptionEntity()->EnableNotice = false;
    EXPECT_TRUE(LocalNotificationPlanner::Plan(Now).empty());
}

TEST_F(LocalNotificationPlannerTest, GoingToTheBackgroundSchedulesTheFileAndComingBackCancelsIt)
{
    const auto file = folder.Path() / "notifications.json";
    FileNotificationCenter center(file);
    HeartService::UseHeart();

    LocalNotificationPlanner::OnPause(center, true, Now);
    LocalNotificationPlanner::OnPause(center, true, Now + 10); // a second pause replaces, never doubles
    std::ifstream in(file);
    // Reads the raw file to fix the names and layout on disk, which a check through the center
    // alone would not notice.
    const auto document = nlohmann::json::parse(in);
    ASSERT_EQ(document["pending"].size(), 2u);
    EXPECT_EQ(document["pending"][0]["id"], "heart_full");
    // The heart notice, due in 1800 s, stands before the login bonus of the next day.
    EXPECT_EQ(document["pending"][0]["fireAt"], Now + 1800);
    // A second center on the same path finds the notices, so they outlive the object that wrote
    // them.
    EXPECT_EQ(FileNotificationCenter(file).Pending().size(), 2u);

    LocalNotificationPlanner::OnPause(center, false, Now + 20);
    EXPECT_TRUE(center.Pending().empty());
}
