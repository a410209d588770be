/*
 * Checks the heart service, which stores no heart count: the count and the wait for the next heart
 * are worked out from the time at which all hearts will be back. Using a heart moves that time
 * later, adding one moves it earlier, and an infinite period has an end time of its own. The
 * record keeps these times as text, and InitializeHeart loads them into the service, so it has to
 * run after the record is replaced or the program restarted. Successful changes also send an
 * action log, which the tests read from the fixture.
 */
#include "services/Heart/HeartService.h"

#include "services/Heart/AddHeartException.h"
#include "services/Player/PlayerInfoService.h"
#include "services/Time/GameClock.h"
#include "services/Word/WordService.h"
#include "services/tests/support/ServiceFixture.h"

#include <gmock/gmock.h>

using namespace Tessel;
using Testing::SentActionLog;

namespace
{
// The sample master data: 5 hearts, one every 1800 s, 900 s with the premium pass.
class HeartServiceTest : public Testing::ServiceFixture
{
protected:
    // The heart record with the full-recovery time and the infinite end at these offsets from Now.
    void StartWith(std::int64_t recoveryOffset, std::int64_t infiniteOffset = -1)
    {
        // A fresh record replaces the old one, so nothing from an earlier StartWith in the same
        // test remains. The default infinite end lies one second in the past, which means not
        // infinite.
        auto& record = DataModel::PlayerCacheInstance().PlayerHeartEntity();
        record.emplace();
        record->RecoveryDate = std::to_string(Now + recoveryOffset);
        record->InfiniteDate = std::to_string(Now + infiniteOffset);
        DataModel::PlayerCacheInstance().SavePlayerHeart();
        HeartService::InitializeHeart();
    }
};
} // namespace

TEST_F(HeartServiceTest, InitCreatesAFullRecordAtTheClocksTime)
{
    HeartService::Init();
    HeartService::InitializeHeart();
    const auto& record = *DataModel::PlayerCacheInstance().PlayerHeartEntity();
    EXPECT_EQ(record.PrimaryIndex, 1);
    // A full-recovery time that is not in the future means full hearts.
    EXPECT_EQ(record.RecoveryDate, std::to_string(Now));
    EXPECT_EQ(record.InfiniteDate, std::to_string(Now));
    EXPECT_EQ(record.LastWatchMovieDate, std::to_string(Now));
    EXPECT_EQ(record.WatchMovieDailyCount, 0);
    EXPECT_EQ(HeartService::MaxHeart(), 5);
    EXPECT_EQ(HeartService::RecoveryInterval(), 1800);
    EXPECT_EQ(HeartService::CurrentHeartCount(), 5);
    EXPECT_EQ(HeartService::CurrentHeartInterval(), 0);
    EXPECT_FALSE(HeartService::CurrentIsInfinite());
}

TEST_F(HeartServiceTest, TheCountAndTheTimeToTheNextHeartComeFromTheFullRecoveryTime)
{
    struct Case
    {
        std::int64_t recoveryOffset;
        int count;
        std::int64_t interval;
    };
    // Each started 1800 s is one missing heart, up to five, and the wait is what remains above the
    // full intervals. 2700 s is two missing: 5 - 2 = 3, wait 2700 - 1800 = 900. 1801 s is also two
    // missing, with a wait of 1. For 20000 s just four full intervals are taken off: 20000 - 4 *
    // 1800 = 12800.
    for (const auto& c : std::vector<Case>{{2700, 3, 900},
                                           {0, 5, 0},
                                           {-5, 5, 0},
                                           {1, 4, 1},
                                           {1800, 4, 1800},
                                           {1801, 3, 1},
                                           {9000, 0, 1800},
                                           {20000, 0, 12800}})
    {
        StartWith(c.recoveryOffset);
        EXPECT_EQ(HeartService::CurrentHeartCount(), c.count) << c.recoveryOffset;
        EXPECT_EQ(HeartService::CurrentHeartInterval(), c.interval) << c.recoveryOffset;
    }
}

TEST_F(HeartServiceTest, UsingHeartsMovesTheFullRecoveryTimeUpToItsCap)
{
    // The hearts have been full for 100 s. The first use must count from Now and not from that
    // past time, or the heart would be back 100 s early.
    StartWith(-100);
    std::vector<int> counts;
    auto subscription = HeartService::HeartCount().Subscribe([&](int count) { counts.push_back(count); });

    HeartService::UseHeart();
    EXPECT_EQ(HeartService::LastRecoveryTime(), Now + 1800);
    EXPECT_EQ(HeartService::CurrentHeartCount(), 4);
    EXPECT_EQ(HeartService::CurrentHeartInterval(), 1800);
    for (int i = 0; i < 6; ++i)
    {
        HeartService::UseHeart();
    }
    // Seven uses, but the time stops at five intervals, 9000 s. Without this cap an empty player
    // would wait longer than a full refill takes.
    EXPECT_EQ(HeartService::LastRecoveryTime(), Now + 1800 * 5);
    EXPECT_EQ(HeartService::CurrentHeartCount(), 0);
    EXPECT_EQ(DataModel::PlayerCacheInstance().PlayerHeartEntity()->RecoveryDate, std::to_string(Now + 9000));

    // The two uses at zero hearts are logged as well, as "1,0": one used, none left.
    ASSERT_EQ(sent.size(), 7u);
    EXPECT_EQ(sent[0], (SentActionLog{ActionLogType::UseHeart, {"1,4"}}));
    EXPECT_EQ(sent[3], (SentActionLog{ActionLogType::UseHeart, {"1,1"}}));
    EXPECT_EQ(sent[6], (SentActionLog{ActionLogType::UseHeart, {"1,0"}}));
    // The subscriber got the current count on subscribing, before any heart was used.
    EXPECT_EQ(counts.front(), 5);
    EXPECT_EQ(counts.back(), 0);
    subscription.Dispose();

    // Time brings the hearts back.
    HeartService::UpdateHeartInfo(Now + 1800 * 2);
    // 9000 - 3600 = 5400 s remain, which is three missing hearts.
    EXPECT_EQ(HeartService::CurrentHeartCount(), 2);
}

TEST_F(HeartServiceTest, AddingHeartsPastTheMaximumIsRefusedAndChangesNothing)
{
    StartWith(1800);
    ASSERT_EQ(HeartService::CurrentHeartCount(), 4);
    try
    {
        // 4 + 2 would be 6. The whole addition is refused; it is not cut down to the one heart
        // that fits.
        HeartService::AddHeart(2, Now);
        ADD_FAILURE() << "two hearts were added to four of five";
    }
    catch (const AddHeartException& e)
    {
        EXPECT_EQ(e.WordKey(), "gift_box_receive_fail_heart_max_over");
        EXPECT_EQ(std::string(e.what()), WordService::FetchWord("gift_box_receive_fail_heart_max_over"));
        // Rules out that the message is just the key, which the comparison with FetchWord alone
        // would not show.
        EXPECT_STRNE(e.what(), "gift_box_receive_fail_heart_max_over");
    }
    EXPECT_EQ(HeartService::LastRecoveryTime(), Now + 1800);
    EXPECT_EQ(HeartService::CurrentHeartCount(), 4);
    EXPECT_TRUE(sent.empty());

    HeartService::AddHeart(1, Now);
    EXPECT_EQ(HeartService::CurrentHeartCount(), 5);
    // Adding a heart takes one interval off: Now + 1800 - 1800.
    EXPECT_EQ(HeartService::LastRecoveryTime(), Now);
    EXPECT_EQ(sent, (std::vector<SentActionLog>{{ActionLogType::AddHeart, {"1,5"}}}));
    // A negative count is a caller's error and gets a different exception from full hearts.
    EXPECT_THROW(HeartService::AddHeart(-1, Now), std::invalid_argument);
}

TEST_F(HeartServiceTest, AnInfiniteItemDuringAnInfinitePeriodExtendsIt)
{
    // Two hearts are missing here, so the jump to five below comes from the infinite item.
    StartWith(2700);
    HeartService::AddInfiniteHeart(1800, Now);
    EXPECT_TRUE(HeartService::CurrentIsInfinite());
    EXPECT_EQ(HeartService::LastInfiniteTime(), Now + 1800);
    EXPECT_EQ(HeartService::LastRecoveryTime(), Now);
    EXPECT_EQ(HeartService::CurrentHeartCount(), 5);
    // While infinite, the interval is the time left of the infinite period and not the wait for a
    // heart.
    EXPECT_EQ(HeartService::CurrentHeartInterval(), 1800);

    GameClock::SetNow(Now + 600);
    HeartService::AddInfiniteHeart(1800, Now + 600);
    // The new 1800 s are added to the old end, Now + 1800, and not to the current time. At Now +
    // 600 this leaves 3000 s.
    EXPECT_EQ(HeartService::LastInfiniteTime(), Now + 3600);
    EXPECT_EQ(HeartService::CurrentHeartInterval(), 3000);

    // While infinite a stage costs nothing and hearts cannot be added.
    HeartService::UseHeart();
    // The second item set this time to its own moment, and UseHeart did not move it.
    EXPECT_EQ(HeartService::LastRecoveryTime(), Now + 600);
    try
    {
        HeartService::AddHeart(1, Now + 600);
        ADD_FAILURE() << "a heart was added while infinite";
    }
    catch (const AddHeartException& e)
    {
        EXPECT_EQ(e.WordKey(), "gift_box_receive_fail_heart_in_infinite");
    }
    // The free use and the refused heart sent nothing.
    EXPECT_EQ(sent, (std::vector<SentActionLog>{{ActionLogType::AddInfiniteHeart, {"1800"}},
                                                {ActionLogType::AddInfiniteHeart, {"1800"}}}));

    // A period that ended is started afresh.
    HeartService::AddInfiniteHeart(60, Now + 5000);
    // The last period ended at Now + 3600, so the 60 s count from the time of use.
    EXPECT_EQ(HeartService::LastInfiniteTime(), Now + 5060);
}

TEST_F(HeartServiceTest, ThePremiumPassPullsTheRecoveryTimeIn)
{
    StartWith(2700);
    HeartService::SetPremiumPassInterval();
    EXPECT_EQ(HeartService::RecoveryInterval(), 900);
    // Two hearts are missing at the old pace, and two at the new pace take 2 * 900 = 1800 s. The
    // count stays 3; just the wait gets shorter.
    EXPECT_EQ(HeartService::LastRecoveryTime(), Now + 1800);
    EXPECT_EQ(HeartService::CurrentHeartCount(), 3);
    EXPECT_EQ(HeartService::CurrentHeartInterval(), 900);
    EXPECT_EQ(DataModel::PlayerCacheInstance().PlayerHeartEntity()->RecoveryDate, std::to_string(Now + 1800));

    // Already within reach: left as it is.
    StartWith(600);
    HeartService::SetPremiumPassInterval();
    // One missing heart would take up to 900 s, so 600 s is not pushed out.
    EXPECT_EQ(HeartService::LastRecoveryTime(), Now + 600);

    // A running pass sets the interval when the service starts.
    PlayerInfoService::PurchasePremiumPass(Now - 10);
    HeartService::InitializeHeart();
    EXPECT_EQ(HeartService::RecoveryInterval(), 900);
}

TEST_F(HeartServiceTest, TheRecordSurvivesARestart)
{
    StartWith(-100);
    HeartService::UseHeart();
    HeartService::UseHeart();
    HeartService::UpdateLastWatchMovieInfo(Now + 5);

    Restart();
    HeartService::InitializeHeart();
    // Two uses from full hearts: 2 * 1800.
    EXPECT_EQ(HeartService::LastRecoveryTime(), Now + 3600);
    EXPECT_EQ(HeartService::CurrentHeartCount(), 3);
    EXPECT_EQ(HeartService::WatchMovieDailyCount(), 1);
    const auto& record = *DataModel::PlayerCacheInstance().PlayerHeartEntity();
    EXPECT_EQ(record.RecoveryDate, std::to_string(Now + 3600));
    EXPECT_EQ(record.LastWatchMovieDate, std::to_string(Now + 5));
    EXPECT_TRUE(HeartService::CanDecreaseInterval());
}

TEST_F(HeartServiceTest, InfiniteItemsAreDescribedByTheirMasterRows)
{
    EXPECT_EQ(HeartService::FetchInfiniteMinutes(2), 60);
    EXPECT_EQ(HeartService::FetchInfiniteName(1), "Unlimited hearts (30 min)");
    EXPECT_EQ(HeartService::FetchInfiniteImageName(1), "item_infinite_heart_30");
    // An unknown id is answered without an exception.
    EXPECT_EQ(HeartService::FetchInfiniteExplanation(99), "");
    EXPECT_EQ(HeartService::FetchInfiniteMinutes(99), 0);
}

TEST_F(HeartServiceTest, ADeviceClockSetBackNeitherRefillsNorFreesHearts)
{
    constexpr std::int64_t Day = 24 * 60 * 60;
    HeartService::Init();
    HeartService::InitializeHeart();
    HeartService::UseHeart();
    HeartService::UseHeart();
    ASSERT_EQ(HeartService::CurrentHeartCount(), 3);

    // The device clock goes back a day, before the heart record was made; the title measures
    // the server's clock a day ahead of it, and the services run on the server's time.
    GameClock::SetNow(Now - Day);
    // Device time plus offset is (Now - Day) + Day = Now again.
    GameClock::SetServerOffset(Day);
    HeartService::InitializeHeart();
    // Init stored Now as the infinite end. Measured by the device clock alone, that would still be
    // a day ahead and all hearts would be free.
    EXPECT_FALSE(HeartService::CurrentIsInfinite());
    EXPECT_EQ(HeartService::CurrentHeartCount(), 3);
    HeartService::UseHeart();
    EXPECT_EQ(HeartService::CurrentHeartCount(), 2);
    // The third use adds its interval to the two already waiting.
    EXPECT_EQ(HeartService::LastRecoveryTime(), Now + 3 * 1800);
}
