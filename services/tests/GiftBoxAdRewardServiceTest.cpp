/*
 * Draws gift box ad rewards from a table with a single row, so the drawn reward is certain and the
 * tests can look at the daily count alone. Times are passed in as offsets from Now, which is a
 * midnight, so Now + 86399 is the last second of that day. A reward counts against the day just
 * when it was really handed out.
 */
#include "services/Advert/GiftBoxAdRewardService.h"

#include "services/Heart/AddHeartException.h"
#include "services/Heart/HeartService.h"
#include "services/Item/ItemService.h"
#include "services/Player/PlayerInfoService.h"
#include "services/tests/support/ServiceFixture.h"

#include "engine/Files/Random.h"

#include <gmock/gmock.h>

using namespace Tessel;

namespace
{
// The sample master data: three rewards a day.
class GiftBoxAdRewardServiceTest : public Testing::ServiceFixture
{
protected:
    GiftBoxAdRewardServiceTest()
    {
        Engine::Random::InitState(5);
        PlayerInfoService::Initialize();
    }

    // With one row of weight 1, the weighted draw has a single possible outcome.
    static GiftBoxAdRewardEntity Row(const char* type, int value)
    {
        GiftBoxAdRewardEntity row;
        row.ItemType = type;
        row.ItemVal = value;
        row.Weight = 1;
        return row;
    }
};
} // namespace

TEST_F(GiftBoxAdRewardServiceTest, TheDailyCountIsEnforcedAndStartsAgainTheNextDay)
{
    Put<GiftBoxAdRewardEntity>({Row("Money", 50)});
    EXPECT_EQ(GiftBoxAdRewardService::DailyLimit(), 3);
    for (int i = 0; i < 3; ++i)
    {
        const auto reward = GiftBoxAdRewardService::ReceiveReward(Now + 100 * i);
        ASSERT_TRUE(reward);
        EXPECT_EQ(reward->Type, ItemType::Money);
    }
    // Three rewards of 50 each.
    EXPECT_EQ(ItemService::Amount(ItemType::Money), 150);
    // Over the limit the answer is an empty result and not an exception.
    EXPECT_FALSE(GiftBoxAdRewardService::ReceiveReward(Now + 86399));
    EXPECT_EQ(ItemService::Amount(ItemType::Money), 150);
    EXPECT_EQ(GiftBoxAdRewardService::RemainingToday(Now + 86399), 0);

    // Kept over a restart of the program, and a new day gives three more.
    Restart();
    EXPECT_EQ(GiftBoxAdRewardService::RemainingToday(Now + 500), 0);
    EXPECT_EQ(GiftBoxAdRewardService::RemainingToday(Now + 86400), 3);
    EXPECT_TRUE(GiftBoxAdRewardService::ReceiveReward(Now + 86400));
    // The count begins again with the first reward of the new day.
    EXPECT_EQ(GiftBoxAdRewardService::TodayCount(Now + 86400), 1);
}

TEST_F(GiftBoxAdRewardServiceTest, ARewardThatCannotBeHandedOutIsNotCounted)
{
    HeartService::Init();
    HeartService::InitializeHeart();
    Put<GiftBoxAdRewardEntity>({Row("Heart", 1)});
    // The exception reaches the caller, and the try must not use up one of the day's three.
    EXPECT_THROW(GiftBoxAdRewardService::ReceiveReward(Now), AddHeartException); // the hearts are full
    EXPECT_EQ(GiftBoxAdRewardService::TodayCount(Now), 0);

    // An empty table yields no reward, and this too leaves the count at 0.
    Put<GiftBoxAdRewardEntity>({});
    EXPECT_FALSE(GiftBoxAdRewardService::ReceiveReward(Now));
    EXPECT_EQ(GiftBoxAdRewardService::TodayCount(Now), 0);
}
