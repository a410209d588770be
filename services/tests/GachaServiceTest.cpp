/*
 * Plays gachas through the whole service and checks the result code together with what the play
 * left behind: money, chance points, inventories, history rows, mission counts and log lines. A
 * test changes master rows by copying them from the cache, editing the copy and putting it back.
 * Refused plays are checked from both sides, the code they return and the absence of any trace.
 * Some tests restart the program in the middle to show that the outcome is in the database and not
 * just in memory.
 */
#include "services/Gacha/GachaService.h"

#include "engine/Files/Random.h"
#include "engine/Tasks/RunningTask.h"
#include "services/Gacha/GachaPlayLimit.h"
#include "services/Item/ItemService.h"
#include "services/Mission/MissionKeyService.h"
#include "services/Player/PlayerInfoService.h"
#include "services/Time/GameClock.h"
#include "services/tests/support/ServiceFixture.h"

#include <gmock/gmock.h>

using namespace Tessel;
using namespace Tessel::Gacha;

namespace
{
// The sample gachas: 1 draws characters, 2 furniture; option 1 of gacha 1 costs 100 money,
// option 3 of gacha 2 costs 80; the chance-point threshold is 100.
class GachaServiceTest : public Testing::ServiceFixture
{
protected:
    // Seeds the engine's generator so that the draws repeat from run to run.
    GachaServiceTest() { Engine::Random::InitState(99); }

    // PlayGacha is a task, so the loop has to turn until it is done before the result may be read.
    // A play that does not finish within the bound fails the test here.
    GachaPlayResultData Play(int gachaId, int detailId)
    {
        auto running = Engine::StartTask(GachaService::PlayGacha(gachaId, detailId));
        EXPECT_TRUE(loop.RunUntil([&] { return running.IsDone(); }, 100));
        return running.Result();
    }

    static std::size_t HistoryRows()
    {
        return DataModel::PlayerCacheInstance().PlayerGachaHistoryEntities().size();
    }

    // Nothing was handed out or recorded.
    static void ExpectNothingGiven()
    {
        // Looks at all traces a play can leave, so a play that fails halfway shows up whichever
        // part it had reached.
        auto& players = DataModel::PlayerCacheInstance();
        EXPECT_TRUE(players.PlayerGachaHistoryEntities().empty());
        EXPECT_TRUE(players.PlayerFlufferInventoryEntities().empty());
        EXPECT_TRUE(players.PlayerFurnitureInventoryEntities().empty());
        EXPECT_EQ(MissionKeyService::TotalCount(MissionKeyService::FlufferGacha), 0);
    }
};
} // namespace

TEST_F(GachaServiceTest, APaidPlayTakesTheMoneyAndHandsOutTheDrawWithItsHistory)
{
    // 150 - 100 leaves the 50 checked below, both before and after the restart.
    ItemService::Add(ItemType::Money, 150);
    const auto result = Play(1, 1);
    ASSERT_EQ(result.Code, ResultCode::Success);
    ASSERT_EQ(result.Rewards.size(), 1u);
    EXPECT_EQ(result.Rewards[0].Type, ItemType::Fluffer);
    EXPECT_TRUE(result.Rewards[0].IsNew);
    EXPECT_EQ(ItemService::Amount(ItemType::Money), 50);

    // What the play wrote is in the database.
    Restart();
    auto& players = DataModel::PlayerCacheInstance();
    ASSERT_EQ(players.PlayerGachaHistoryEntities().size(), 1u);
    const auto& history = players.PlayerGachaHistoryEntities()[0];
    EXPECT_EQ(history.HistoryId, 1);
    EXPECT_EQ(history.GachaId, 1);
    EXPECT_EQ(history.GachaDetailId, 1);
    EXPECT_EQ(history.ItemType, "Fluffer");
    EXPECT_EQ(history.ItemId1, result.Rewards[0].Item.ItemId1);
    EXPECT_EQ(history.CreatedTime, Now);
    ASSERT_EQ(players.PlayerFlufferInventoryEntities().size(), 1u);
    // The inventory row holds the drawn ItemId1 as its CharaId.
    EXPECT_EQ(players.PlayerFlufferInventoryEntities()[0].CharaId, result.Rewards[0].Item.ItemId1);
    EXPECT_EQ(ItemService::Amount(ItemType::Money), 50);
    EXPECT_EQ(MissionKeyService::TotalCount(MissionKeyService::FlufferGacha), 1);
    EXPECT_TRUE(
        log->Contains(Engine::LogType::Log,
                      "ガチャ結果: Fluffer " + std::to_string(result.Rewards[0].Item.ItemId1) + "-1"));

    // A second play of furniture counts for the furniture key and numbers its history on.
    ItemService::Add(ItemType::Money, 30);
    // 50 were left and 30 came in, exactly the 80 of option 3, so the balance may go down to 0.
    ASSERT_EQ(Play(2, 3).Code, ResultCode::Success);
    EXPECT_EQ(HistoryRows(), 2u);
    // The first row was written before the restart, so the numbering goes on from the stored rows
    // and not from a counter in memory.
    EXPECT_EQ(players.PlayerGachaHistoryEntities()[1].HistoryId, 2);
    EXPECT_EQ(MissionKeyService::TotalCount(MissionKeyService::FurnitureGacha), 1);
    EXPECT_EQ(ItemService::Amount(ItemType::Money), 0);
}

TEST_F(GachaServiceTest, FullChancePointsPayInsteadOfMoney)
{
    // 120 points reach the threshold of 100. The play takes 100 of them, keeps 20 and leaves the
    // money alone.
    PlayerInfoService::Info().ChancePoint = 120;
    PlayerInfoService::Save();
    ItemService::Add(ItemType::Money, 100);
    ASSERT_EQ(Play(1, 1).Code, ResultCode::Success);
    EXPECT_EQ(PlayerInfoService::Info().ChancePoint, 20);
    EXPECT_EQ(ItemService::Amount(ItemType::Money), 100);

    // Below the threshold the money pays again.
    ASSERT_EQ(Play(1, 1).Code, ResultCode::Success);
    // A play paid with money leaves the points as they are: 20 before, 20 after.
    EXPECT_EQ(PlayerInfoService::Info().ChancePoint, 20);
    EXPECT_EQ(ItemService::Amount(ItemType::Money), 0);
}

TEST_F(GachaServiceTest, WithoutEnoughMoneyNothingIsPaidOrGiven)
{
    // One short of the price of 100.
    ItemService::Add(ItemType::Money, 99);
    const auto result = Play(1, 1);
    EXPECT_EQ(result.Code, ResultCode::LackMoney);
    EXPECT_TRUE(result.Rewards.empty());
    EXPECT_EQ(ItemService::Amount(ItemType::Money), 99);
    ExpectNothingGiven();
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "ガチャ費用の消費処理に失敗しました: LackMoney"));
}

TEST_F(GachaServiceTest, AGachaOutOfItsTermIsRefused)
{
    // This is a copy, so the edits below reach the service just through Put.
    auto gachas = DataModel::GachaCacheInstance().Entities<GachaBaseEntity>();
    gachas[0].EndDate = "2025-12-31 23:59:59";
    gachas[1].StartDate = "2026-01-01 00:00:01";
    Put(gachas);
    ItemService::Add(ItemType::Money, 500);
    // An id with no gacha row is refused with the same code as one that has ended or not yet
    // begun.
    for (int gachaId : {1, 2, 99})
    {
        EXPECT_EQ(Play(gachaId, gachaId == 2 ? 3 : 1).Code, ResultCode::OutOfTerm) << gachaId;
    }
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "開催中のガチャではありません: GachaId=1"));
    EXPECT_EQ(ItemService::Amount(ItemType::Money), 500);
    ExpectNothingGiven();

    // The same row that was refused at Now is open one second later, when its start is reached.
    EXPECT_TRUE(GachaService::IsUnlockGacha(gachas[1], Now + 1));
    // Changed in the local copy alone, which is enough because the row itself is passed in. A
    // required version above the running one keeps the gacha shut although its term runs.
    gachas[1].VersionAndroid = "999.0.0";
    EXPECT_FALSE(GachaService::IsUnlockGacha(gachas[1], Now + 1));
}

TEST_F(GachaServiceTest, ACoinOrHeartInTheDrawFailsThePlayBeforeAnythingIsPaid)
{
    auto patterns = DataModel::GachaCacheInstance().Entities<PatternEntity>();
    patterns[0].ItemType = "Coin";
    patterns[1].ItemType = "Heart";
    Put(patterns);
    // With this single normal row left, the draw can reach nothing but the unusable patterns.
    NormalTableEntity onlyBadRows;
    onlyBadRows.GachaId = 1;
    onlyBadRows.PtnTypeId = 1;
    onlyBadRows.Weight = 1;
    Put<NormalTableEntity>({onlyBadRows});
    ItemService::Add(ItemType::Money, 1000);
    for (int detailId : {1, 2})
    {
        EXPECT_EQ(Play(1, detailId).Code, ResultCode::LotFail) << detailId;
    }
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "抽選に失敗しました"));
    // The draw comes before the payment, so a failed draw needs no refund.
    EXPECT_EQ(ItemService::Amount(ItemType::Money), 1000);
    ExpectNothingGiven();
}

TEST_F(GachaServiceTest, AnOptionThatNoCoinOrMoneyPaysFails)
{
    auto details = DataModel::GachaCacheInstance().Entities<GachaDetailEntity>();
    // A cost type the service has no way to charge.
    details[0].CostItemType = "Heart";
    Put(details);
    const auto result = Play(1, 1);
    EXPECT_EQ(result.Code, ResultCode::Fail);
    EXPECT_TRUE(result.Error);
    ExpectNothingGiven();
    // An option number that does not exist ends in the same code.
    EXPECT_EQ(Play(1, 42).Code, ResultCode::Fail);

    // Called directly, since PlayGacha would not send a Money option this way: the coin payment
    // itself has to refuse a type that is no coin.
    auto unpaid = GachaService::UseGachaCostGem(ItemType::Money, 10, 1, 1, {});
    auto running = Engine::StartTask(std::move(unpaid));
    // The result is read without turning the loop, so the refusal has to come before the task
    // first waits.
    EXPECT_EQ(running.Result().Code, ResultCode::InvailedSpendCoinType);
}

TEST_F(GachaServiceTest, PlayLimitsCountPlaysInTotalOrPerDayAndRefuseBeforePaying)
{
    // Option 5 of gacha 1 is free once ever; make option 1 two plays a day.
    auto options = DataModel::GachaCacheInstance().Entities<GachaDetailEntity>();
    options[0].LimitPlayType = "Daily";
    options[0].LimitPlayCount = 2;
    Put(options);
    // No money has been added yet, so this play can succeed just because it is free.
    ASSERT_EQ(Play(1, 5).Code, ResultCode::Success);
    const auto again = Play(1, 5);
    EXPECT_EQ(again.Code, ResultCode::LimitOver);
    EXPECT_TRUE(again.Rewards.empty());
    // The refused play added no row; the one row is from the first play.
    EXPECT_EQ(HistoryRows(), 1u);

    ItemService::Add(ItemType::Money, 1000);
    // Kept as a copy, so it can still be used after the restart below.
    const auto daily = *GachaService::GetGachaDetail(1, 1);
    EXPECT_EQ(GachaPlayLimit::Describe(daily, Now), "本日残り2回");
    EXPECT_EQ(Play(1, 1).Code, ResultCode::Success);
    EXPECT_EQ(Play(1, 1).Code, ResultCode::Success);
    EXPECT_EQ(Play(1, 1).Code, ResultCode::LimitOver);
    // Two plays at 100 each were paid and the third was refused before payment: 1000 - 200 = 800.
    EXPECT_EQ(ItemService::Amount(ItemType::Money), 800);

    // The next day (UTC) the daily limit starts again; the total one does not, and the counts
    // are kept across a restart.
    Restart();
    // Play takes its time from the game clock while PlaysLeft gets it as an argument, so both must
    // be moved to the same moment.
    GameClock::SetNow(Now + 24 * 60 * 60);
    EXPECT_EQ(GachaPlayLimit::PlaysLeft(daily, Now + 24 * 60 * 60), 2);
    EXPECT_EQ(Play(1, 1).Code, ResultCode::Success);
    EXPECT_EQ(Play(1, 5).Code, ResultCode::LimitOver);
    // The total limit is used up on whatever day it is asked about. Its text lacks the 本日 (today)
    // that a daily limit's text starts with.
    EXPECT_EQ(GachaPlayLimit::Describe(*GachaService::GetGachaDetail(1, 5), Now), "残り0回");
    EXPECT_FALSE(GachaPlayLimit::PlaysLeft(*GachaService::GetGachaDetail(1, 2), Now));
}
