/*
 * Runs the stage services on the sample master data: building the record a puzzle run plays from,
 * starting a stage, and finishing it. Starting spends a heart and the chosen boost items;
 * finishing updates the stored best, reports clears and pays rewards. The services are static and
 * share the player cache, so every step in a test sees what the steps before it left behind.
 * Expected action logs are compared with `sent`, and Restart comes before the checks on stored
 * values.
 */
#include "services/Stage/StageService.h"

#include "services/Fluffer/EquipFlufferService.h"
#include "services/Heart/HeartService.h"
#include "services/Item/BoostItemService.h"
#include "services/Item/ItemService.h"
#include "services/Stage/MasterInGameData.h"
#include "services/Stage/StageServiceException.h"
#include "services/tests/support/ServiceFixture.h"

#include <gmock/gmock.h>

using namespace Tessel;
using ::testing::HasSubstr;
using Testing::SentActionLog;

namespace
{
// The sample stages 1 to 8 (stage 1: "stage_01.json", thresholds 2500 / 5000 / 7500, character 1)
// and the starter character 1 with power 30 and the skill Vertical3.
class StageServiceTest : public Testing::ServiceFixture
{
protected:
    StageServiceTest()
    {
        EquipFlufferService::Initialize(Now);
        HeartService::InitializeHeart();
    }

    // Both offsets are seconds from Now. A heart takes 1800 s and five are the full count, so a
    // recovery offset of 1800 * 5 means none is left. A negative infinite offset puts the end of
    // the infinite period in the past, a positive one keeps it running.
    static void SetHearts(std::int64_t recoveryOffset, std::int64_t infiniteOffset)
    {
        // The reference edits the cached record itself, so the record has to exist before this is
        // called.
        auto& record = *DataModel::PlayerCacheInstance().PlayerHeartEntity();
        record.RecoveryDate = std::to_string(Now + recoveryOffset);
        record.InfiniteDate = std::to_string(Now + infiniteOffset);
        DataModel::PlayerCacheInstance().SavePlayerHeart();
        // The record was changed without going through the service, which is therefore initialized
        // again on the new dates.
        HeartService::InitializeHeart();
    }
};
} // namespace

TEST_F(StageServiceTest, TheStageRecordComesFromMasterDataAndTheParty)
{
    const auto data = StageService::BuildInGameData(1, {BoostItemType::ScoreUp10});
    EXPECT_EQ(data.StageId(), 1);
    EXPECT_EQ(data.JsonPath(), "stage_01.json");
    ASSERT_EQ(data.FlufferPartyList().size(), 1u);
    EXPECT_EQ(data.FlufferPartyList()[0].Power, 30);
    EXPECT_EQ(data.FlufferPartyList()[0].Skill.Type, SkillType::Vertical3);
    EXPECT_EQ(data.FlufferPartyList()[0].Skill.Value, 3);
    EXPECT_TRUE(data.HasRecommendChara());
    // The chosen ScoreUp10 shows here as a tenth more score; without it the rate would not be tied
    // to this call.
    EXPECT_FLOAT_EQ(data.BaseScoreRate(), 1.1f);
    EXPECT_EQ(data.GetTotalPower(), 33);
    EXPECT_FLOAT_EQ(data.Parameter("ingame_link_score_rate"), 10.0f);
    EXPECT_FLOAT_EQ(data.Parameter("ingame_moves_score_intercept"), 100.0f);

    const auto detail = MasterInGameData().FindStageDetail(data.JsonPath());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->BronzeScore, 2500);
    EXPECT_EQ(detail->GoldScore, 7500);
    EXPECT_EQ(MasterInGameData().SpecialLinks().size(), 26u);
    // The party is the same as for stage 1, so the recommendation depends on the stage and not
    // only on the character.
    EXPECT_FALSE(StageService::BuildInGameData(2).HasRecommendChara());

    // A character of a higher level brings more power.
    DataModel::PlayerCacheInstance().PlayerFlufferInventoryEntities()[0].Level = 3;
    // The level is changed in the cache alone, without a save, and the next build already picks it
    // up: 34 instead of 30.
    EXPECT_EQ(StageService::BuildInGameData(1).FlufferPartyList()[0].Power, 34);
}

TEST_F(StageServiceTest, AStageIdAbsentFromMasterDataIsAClearError)
{
    // The three entry points have to refuse an unknown stage with the same message, so callers
    // need to handle one error only.
    for (auto call : std::vector<std::function<void()>>{[] { StageService::BuildInGameData(99); },
                                                        [] { StageService::StartStage(99); },
                                                        [] { StageService::FinishStage(99, 10, true); }})
    {
        try
        {
            call();
            // This failure does not end the test, so the remaining calls are still tried.
            ADD_FAILURE() << "stage 99 was accepted";
        }
        catch (const StageServiceException& e)
        {
            EXPECT_STREQ(e.what(), "stage 99 is not in the master data");
        }
    }
    // The stage is looked up before anything is spent or reported: the refused start costs no
    // heart, and the refused finish sends no clear.
    EXPECT_EQ(HeartService::CurrentHeartCount(), 5);
    EXPECT_TRUE(sent.empty());
}

TEST_F(StageServiceTest, StartingSpendsAHeartAndIsRefusedWithoutOne)
{
    const auto data = StageService::StartStage(3);
    EXPECT_EQ(data.StageId(), 3);
    EXPECT_EQ(HeartService::CurrentHeartCount(), 4);
    // The log carries the hearts used and the hearts left: one of five spent gives "1,4".
    EXPECT_EQ(sent, (std::vector<SentActionLog>{{ActionLogType::UseHeart, {"1,4"}}}));

    SetHearts(1800 * 5, -1);
    ASSERT_EQ(HeartService::CurrentHeartCount(), 0);
    try
    {
        StageService::StartStage(3);
        ADD_FAILURE() << "a stage started without a heart";
    }
    catch (const StageServiceException& e)
    {
        // Full recovery is 9000 s away and five hearts are missing, so the first of them comes
        // after 9000 - 4 * 1800 = 1800 s.
        EXPECT_THAT(e.what(), HasSubstr("no heart left to play stage 3; the next heart comes in 1800 s"));
    }
    // A refused start moves neither the recovery time nor the log.
    EXPECT_EQ(HeartService::LastRecoveryTime(), Now + 9000);
    EXPECT_EQ(sent.size(), 1u);

    // While hearts are infinite a stage costs nothing, even with none counted.
    SetHearts(1800 * 5, 600);
    StageService::StartStage(3);
    EXPECT_EQ(HeartService::LastRecoveryTime(), Now + 9000);
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(StageServiceTest, ChosenBoostItemsAreUsedOnlyWhenHeld)
{
    // Boost items are checked before the heart is taken; in the other order this refused start
    // would cost a heart.
    EXPECT_THROW(StageService::StartStage(1, {BoostItemType::Move3}), BoostItemException);
    EXPECT_EQ(HeartService::CurrentHeartCount(), 5);

    // Item 1 is the one Move3 draws on: the start below takes its amount from 1 to 0.
    BoostItemService::Add(1, 1);
    const auto data = StageService::StartStage(1, {BoostItemType::Move3});
    EXPECT_EQ(data.BoostItemTypeList(), std::vector<BoostItemType>{BoostItemType::Move3});
    EXPECT_EQ(BoostItemService::Amount(1), 0);
    EXPECT_EQ(HeartService::CurrentHeartCount(), 4);
}

TEST_F(StageServiceTest, FinishingKeepsTheBestScoreAndStarsAndReportsTheClear)
{
    // A score equal to a threshold counts as reaching it: 5000 meets 2500 and 5000 but not 7500,
    // which makes two stars.
    auto result = StageService::FinishStage(1, 5000, true);
    EXPECT_EQ(result.Star, 2);
    EXPECT_TRUE(result.IsBestScore);
    EXPECT_EQ(result.Record.Score, 5000);
    EXPECT_EQ(result.Record.IsClear, 1);

    // Star and IsBestScore describe this run, while Record keeps the best so far: 2600 earns one
    // star, yet the record stays at 5000 and two stars.
    result = StageService::FinishStage(1, 2600, true);
    EXPECT_EQ(result.Star, 1);
    EXPECT_FALSE(result.IsBestScore);
    EXPECT_EQ(result.Record.Score, 5000);
    EXPECT_EQ(result.Record.Star, 2);

    // A failed run earns no stars, no best score and reports nothing.
    result = StageService::FinishStage(1, 9000, false);
    EXPECT_EQ(result.Star, 0);
    EXPECT_FALSE(result.IsBestScore);
    EXPECT_EQ(result.Record.Score, 5000);
    EXPECT_EQ(result.Record.Star, 2);
    EXPECT_EQ(result.Record.IsClear, 1);

    // Each log holds the stage, the score and the stars of the run itself, not of the record, so
    // the weaker second clear reports 2600 and 1.
    EXPECT_EQ(sent, (std::vector<SentActionLog>{{ActionLogType::StageClear, {"1,5000,2"}},
                                                {ActionLogType::StageClear, {"1,2600,1"}}}));
    EXPECT_THROW(StageService::FinishStage(1, -1, true), StageServiceException);

    Restart();
    const auto stored = StageService::FetchPlayerStage(1);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Score, 5000);
    EXPECT_EQ(stored->Star, 2);
    EXPECT_EQ(stored->IsClear, 1);
    // Stage 2 was never finished, and a stage without a record comes back empty rather than as a
    // zero score.
    EXPECT_FALSE(StageService::FetchPlayerStage(2));
}

TEST_F(StageServiceTest, ClearsPayTheRewardsOfTheirKindWhileTheyRun)
{
    using Reward = StageRewardItem;
    // Sample data: a first clear pays 100 money and a small salad, a repeat 20 money and a 30 %
    // chance of a salad.
    auto first = StageService::FinishStage(1, 5000, true);
    EXPECT_TRUE(first.IsFirstClear);
    EXPECT_EQ(first.Rewards, (std::vector<Reward>{{ItemType::Money, 100}, {ItemType::SaladSmall, 1}}));
    EXPECT_TRUE(StageService::FinishStage(1, 9000, false).Rewards.empty());
    // The clear flag decides the payment, not the score: 100 is below the lowest threshold and
    // still counts as a repeat clear.
    const auto repeat = StageService::FinishStage(1, 100, true);
    EXPECT_FALSE(repeat.IsFirstClear);
    // Only the first reward is compared, because the salad after it depends on chance; the check
    // for an empty list guards the index.
    ASSERT_FALSE(repeat.Rewards.empty());
    EXPECT_EQ(repeat.Rewards[0], (Reward{ItemType::Money, 20}));
    Restart();
    // 100 from the first clear and 20 from the repeat; the failed run between them added nothing.
    EXPECT_EQ(ItemService::Amount(ItemType::Money), 120);

    // A reward kind out of its term, one with no chance, and an item that cannot be paid.
    auto kinds = DataModel::IngameCacheInstance().Entities<StageRewardEntity>();
    kinds[0].EndDate = "2025-12-31 23:59:59";
    kinds[1].Percent = 0;
    Write(kinds);
    auto details = DataModel::IngameCacheInstance().Entities<StageRewardDetailEntity>();
    details[0].Item = "Heart";
    Put(details);
    // The same stage twice covers both kinds: the first pass is a first clear, whose kind has
    // ended, and the second a repeat, whose chance is zero.
    for (int stageId : {2, 2})
    {
        EXPECT_TRUE(StageService::FinishStage(stageId, 5000, true).Rewards.empty());
    }
    EXPECT_EQ(ItemService::Amount(ItemType::Money), 120);
    kinds[0].EndDate = "";
    Put(kinds);
    // Stage 3 has no clear yet, so the first-clear kind applies again. Its money entry now names
    // "Heart" and is skipped with a warning, while the salad beside it is still paid.
    EXPECT_EQ(StageService::FinishStage(3, 5000, true).Rewards, (std::vector<Reward>{{ItemType::SaladSmall, 1}}));
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "a stage reward of \"Heart\" cannot be paid; it is left out"));
}
