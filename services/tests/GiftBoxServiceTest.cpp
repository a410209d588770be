/*
 * Follows gifts from the compensation table into the player's gift box and out again. Refresh
 * turns running compensations into gift rows, Gifts and Count show those still waiting at a given
 * time, and Receive and ReceiveAll hand them out. A received row stays in the table with a mark,
 * which is what prevents a second payout.
 */
#include "services/GiftBox/GiftBoxService.h"

#include "services/Heart/HeartService.h"
#include "services/Item/ItemService.h"
#include "services/Time/TimeText.h"
#include "services/Word/WordService.h"
#include "services/tests/support/ServiceFixture.h"

using namespace Tessel;

namespace
{
class GiftBoxServiceTest : public Testing::ServiceFixture
{
protected:
    // Hearts start full, so the heart gift cannot be received until one is used. Money and heart
    // run at Now, while the third compensation starts in March.
    GiftBoxServiceTest()
    {
        HeartService::Init();
        HeartService::InitializeHeart();
        CompensationEntity money;
        money.Desc = "Money";
        money.ItemType = "Money";
        money.ItemVal = 300;
        money.StartDate = "2025-01-01 00:00:00";
        money.EndDate = "2026-02-01 00:00:00";
        CompensationEntity heart = money;
        heart.Desc = "Heart";
        heart.ItemType = "Heart";
        heart.ItemVal = 1;
        CompensationEntity later = money;
        later.Desc = "Later";
        later.StartDate = "2026-03-01 00:00:00";
        later.EndDate = "";
        // The order counts: the tests below find the money gift in row 0 and the heart gift in row
        // 1.
        Put(std::vector<CompensationEntity>{money, heart, later});
    }
};
} // namespace

TEST_F(GiftBoxServiceTest, CompensationsArriveOnceWhileTheyRunAndKeepUntilTheirEnd)
{
    GiftBoxService::Refresh(Now);
    GiftBoxService::Refresh(Now + 10);
    ASSERT_EQ(GiftBoxService::Count(Now), 2u);
    Restart();
    GiftBoxService::Refresh(Now + 20);
    // Neither a repeated Refresh nor one after a restart adds the same compensation again.
    EXPECT_EQ(GiftBoxService::Count(Now + 20), 2u);
    // The one that starts later arrives then, with no end of its own: kept for the default time.
    const auto march = *TimeText::ParseDate("2026-03-02 00:00:00");
    GiftBoxService::Refresh(march);
    const auto gifts = GiftBoxService::Gifts(march);
    ASSERT_EQ(gifts.size(), 1u); // the first two ended on 2026-02-01
    EXPECT_EQ(gifts[0].Desc, "Later");
    EXPECT_EQ(gifts[0].LimitTime, march + GiftBoxService::DefaultKeepSeconds);
    EXPECT_THROW(GiftBoxService::Receive(1, march), GiftBoxException); // expired
}

TEST_F(GiftBoxServiceTest, ReceiveAllTakesWhatFitsAndKeepsTheRestWithTheReason)
{
    GiftBoxService::Refresh(Now);
    // A gift that cannot be handed out for a reason other than full hearts.
    GiftBoxService::Add({ItemType::BoostItem, 99, 0, 1}, "Unknown boost", Now + 5, Now + 1000);
    const auto result = GiftBoxService::ReceiveAll(Now + 10);
    EXPECT_EQ(result.Received, (std::vector<Reward>{{ItemType::Money, 0, 0, 300}}));
    // One failure does not stop the others: the money arrives although two gifts fail.
    ASSERT_EQ(result.Failed.size(), 2u);
    EXPECT_EQ(ItemService::Amount(ItemType::Money), 300);
    // Hearts are full: the heart stays, with the word that says so.
    EXPECT_EQ(result.Failed[0].Reason, WordService::FetchWord("gift_box_receive_fail_heart_max_over"));
    EXPECT_EQ(GiftBoxService::Count(Now + 10), 2u);
    Restart();
    const auto& rows = DataModel::PlayerCacheInstance().PlayerGiftBoxEntities();
    // Two gifts wait, but there are three rows, because the received one is kept.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].IsReceived);
    EXPECT_EQ(rows[0].ReceiveTime, Now + 10);
    // The error mark records the failed try and does not block a later one, as the receipt of this
    // same row below shows.
    EXPECT_TRUE(rows[1].IsReceiveError);
    EXPECT_FALSE(rows[1].IsReceived);

    // A received gift is not received again; after a heart is used the heart fits.
    EXPECT_THROW(GiftBoxService::Receive(rows[0].PrimaryIndex, Now + 20), GiftBoxException);
    // After the restart the service has to read its record again before a heart can be used.
    HeartService::InitializeHeart();
    HeartService::UseHeart();
    EXPECT_EQ(GiftBoxService::Receive(rows[1].PrimaryIndex, Now + 30), (Reward{ItemType::Heart, 0, 0, 1}));
    // 5 - 1 used + 1 from the gift.
    EXPECT_EQ(HeartService::CurrentHeartCount(), 5);
    EXPECT_EQ(ItemService::Amount(ItemType::Money), 300);
}
