#include "services/Reward/RewardService.h"

#include "services/Fluffer/FlufferService.h"
#include "services/Heart/HeartService.h"
#include "services/Item/ItemService.h"
#include "services/tests/support/ServiceFixture.h"

#include <gmock/gmock.h>

using namespace Tessel;

namespace
{
class RewardServiceTest : public Testing::ServiceFixture
{
protected:
    RewardServiceTest()
    {
        HeartService::Init();
        HeartService::InitializeHeart();
    }
};
} // namespace

TEST_F(RewardServiceTest, RewardsTheDeviceCannotHandOutAreRefusedChangingNothing)
{
    const std::vector<Reward> refused{
        {ItemType::FreeCoin, 0, 0, 10},      // coins live on the game server
        {ItemType::Coin, 0, 0, 10},          //
        {ItemType::Fluffer, 999, 999, 1},    // not in the master data
        {ItemType::InfiniteHeart, 99, 0, 1}, // no such unlimited-heart item
        {ItemType::Money, 0, 0, -5},         // a negative amount
        {ItemType::Medal, 0, 0, 1},          // not a kind the device hands out
    };
    for (const auto& reward : refused)
    {
        EXPECT_THROW(RewardService::Grant(reward, Now), RewardException) << static_cast<int>(reward.Type);
    }
    EXPECT_EQ(ItemService::Amount(ItemType::Money), 0);
    EXPECT_FALSE(FlufferService::HasFluffer(999, 999));
    EXPECT_FALSE(HeartService::CurrentIsInfinite());
    EXPECT_TRUE(sent.empty());
}

TEST_F(RewardServiceTest, AnUnlimitedHeartItemLastsItsMasterMinutesTimesTheValue)
{
    // Item 1 of the sample master data lasts 30 minutes.
    RewardService::Grant({ItemType::InfiniteHeart, 1, 0, 2}, Now);
    EXPECT_TRUE(HeartService::CurrentIsInfinite());
    EXPECT_EQ(HeartService::LastInfiniteTime(), Now + 2 * 30 * 60);
    EXPECT_THAT(sent, testing::Contains(Testing::SentActionLog{ActionLogType::AddInfiniteHeart, {"3600"}}));
}
