/*
 * Checks the debug tools that set hearts, money, items and stages directly. Results are read back
 * through the ordinary services, and Restart shows what was really saved. Input out of range has
 * to be refused with std::invalid_argument.
 */
#include "services/Debug/DebugPlayerTools.h"

#include "services/Heart/HeartService.h"
#include "services/Item/BoostItemService.h"
#include "services/Item/ItemService.h"
#include "services/Reward/RewardService.h"
#include "services/Stage/StageService.h"
#include "services/tests/support/ServiceFixture.h"

#include <gmock/gmock.h>

using namespace Tessel;

namespace
{
class DebugPlayerToolsTest : public Testing::ServiceFixture
{
protected:
    // The hearts must be set up before SetHearts can change them.
    DebugPlayerToolsTest()
    {
        HeartService::Init();
        HeartService::InitializeHeart();
    }
};
} // namespace

TEST_F(DebugPlayerToolsTest, HeartsAndMoneySetThroughTheServicesSurviveTheNextStart)
{
    DebugPlayerTools::SetHearts(0, Now);
    EXPECT_EQ(HeartService::CurrentHeartCount(), 0);
    DebugPlayerTools::SetHearts(2, Now);
    EXPECT_EQ(HeartService::CurrentHeartCount(), 2);
    DebugPlayerTools::SetMoney(500);
    // Lower than before and not added to it: the result below is 120, not 620.
    DebugPlayerTools::SetMoney(120);

    // A stage started then, as the map does, finds two hearts and leaves one.
    StageService::StartStage(1);
    Restart();
    // The constructor does not run again after Restart, so the heart setup is repeated by hand.
    HeartService::InitializeHeart();
    EXPECT_EQ(HeartService::CurrentHeartCount(), 1);
    EXPECT_EQ(ItemService::Amount(ItemType::Money), 120);
    // Going from 0 to 2 hearts is reported like any other gain, with one text argument.
    EXPECT_THAT(sent, testing::Contains(Testing::SentActionLog{ActionLogType::AddHeart, {"2,2"}}));

    EXPECT_THROW(DebugPlayerTools::SetHearts(6, Now), std::invalid_argument);
    EXPECT_THROW(DebugPlayerTools::SetMoney(-1), std::invalid_argument);
    // Left to the end, because while infinite hearts run even a count within the range is refused.
    HeartService::AddInfiniteHeart(600, Now);
    EXPECT_THROW(DebugPlayerTools::SetHearts(3, Now), std::invalid_argument);
}

TEST_F(DebugPlayerToolsTest, ItemsAreWrittenAsTypeIdsAndValue)
{
    // The order is type, first id, second id, value: here ids 2 and 0 and the value 5.
    const auto boost = DebugPlayerTools::ParseItem("BoostItem 2 0 5");
    EXPECT_EQ(boost.Type, ItemType::BoostItem);
    EXPECT_EQ(boost.ItemId1, 2);
    EXPECT_EQ(boost.Value, 5);
    RewardService::Grant(boost, Now);
    EXPECT_EQ(BoostItemService::Amount(2), 5);
    // A value left out counts as 1.
    EXPECT_EQ(DebugPlayerTools::ParseItem("Money").Value, 1);
    // Empty, an unknown type, an id that is not a number, one field too many, and a number beyond
    // 32 bits.
    for (const auto* bad : {"", "Nothing 1 0 1", "Money x", "Money 1 0 1 9", "Money 99999999999"})
    {
        EXPECT_THROW(DebugPlayerTools::ParseItem(bad), std::invalid_argument) << bad;
    }
    EXPECT_GT(DebugPlayerTools::GrantAllFluffers(Now), 0);
    // The first call granted them all, so nothing is left to grant.
    EXPECT_EQ(DebugPlayerTools::GrantAllFluffers(Now), 0);
}

TEST_F(DebugPlayerToolsTest, UnlockingAStageClearsTheOnesBeforeItAndResetEmptiesThePlayer)
{
    DebugPlayerTools::UnlockStage(3);
    EXPECT_TRUE(StageService::FetchPlayerStage(1)->IsClear);
    EXPECT_TRUE(StageService::FetchPlayerStage(2)->IsClear);
    // Unlocking 3 clears 1 and 2 but gives 3 itself no row, since it has not been played.
    EXPECT_FALSE(StageService::FetchPlayerStage(3));
    DebugPlayerTools::ClearStage(3);
    EXPECT_EQ(StageService::FetchPlayerStage(3)->Star, 3);
    EXPECT_THROW(DebugPlayerTools::UnlockStage(999), std::invalid_argument);

    DebugPlayerTools::ResetPlayerData();
    EXPECT_TRUE(DataModel::PlayerCacheInstance().PlayerStageEntities().empty());
    EXPECT_FALSE(DataModel::PlayerCacheInstance().PlayerHeartEntity());
    Restart();
    // Still empty after Restart, so the reset reached the saved data and not just the cache.
    EXPECT_TRUE(DataModel::PlayerCacheInstance().PlayerStageEntities().empty());
    EXPECT_TRUE(StageService::GetStage(1)); // master data stays
}
