/*
 * Takes a stage run from its start to its record. StartStage builds the run's data and takes its
 * costs, the puzzle is played elsewhere, and FinishStage turns the score into stars, updates the
 * player's row and pays the rewards. Both look the stage up first, so an unknown id is refused
 * before anything changes. The player's row in the cache is the only state kept between runs.
 */
#include "services/Stage/StageService.h"

#include "data/DataModel.h"
#include "services/ActionLog/ActionLogService.h"
#include "services/Analytics/AnalyticsService.h"
#include "services/Fluffer/EquipFlufferService.h"
#include "services/Heart/HeartService.h"
#include "services/Item/BoostItemService.h"
#include "services/Parameter/ParameterService.h"
#include "services/Player/NextPrimaryIndex.h"
#include "services/Player/PlayerTransaction.h"
#include "services/Stage/MasterInGameData.h"
#include "services/Stage/StageServiceException.h"
#include "services/Mission/MissionKeyService.h"
#include "services/Time/GameClock.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tessel
{

namespace
{
// Turns a missing stage into the exception that callers of the service expect, and answers a copy
// of the row.
StageEntity RequireStage(int stageId)
{
    auto stage = StageService::GetStage(stageId);
    if (!stage)
    {
        throw StageServiceException(fmt::format("stage {} is not in the master data", stageId));
    }
    return *stage;
}
} // namespace

std::optional<StageEntity> StageService::GetStage(int stageId)
{
    for (const auto& stage : DataModel::IngameCacheInstance().Entities<StageEntity>())
    {
        if (stage.StageId == stageId)
        {
            return stage;
        }
    }
    return std::nullopt;
}

InGameData StageService::BuildInGameData(int stageId, std::vector<BoostItemType> boostItems)
{
    const auto stage = RequireStage(stageId);
    InGameData data(stage.JsonPath, EquipFlufferService::PartyList(), std::move(boostItems),
                    ParameterService::All());
    data.SetStageId(stage.StageId);
    const auto party = EquipFlufferService::EquippedFluffers();
    // True when at least one equipped member is the stage's own character; an empty party gives
    // false.
    data.SetHasRecommendChara(std::any_of(
        party.begin(), party.end(), [&](const auto& member) { return member.CharaId == stage.CharaId; }));
    return data;
}

InGameData StageService::StartStage(int stageId, std::vector<BoostItemType> boostItems)
{
    // Comes first because it throws for an unknown stage, before boost items or a heart are used.
    // The list is passed as a copy, since it is needed again below.
    auto data = BuildInGameData(stageId, boostItems);
    const auto now = GameClock::GetNow();
    if (!HeartService::IsInitialized())
    {
        HeartService::InitializeHeart();
    }
    // Counts in the hearts that have come back since the last update; without it a player could be
    // refused on an old count.
    HeartService::UpdateHeartInfo(now);
    if (!HeartService::CurrentIsInfinite() && HeartService::CurrentHeartCount() < 1)
    {
        throw StageServiceException(
            fmt::format("no heart left to play stage {}; the next heart comes in {} s", stageId,
                        HeartService::CurrentHeartInterval()));
    }
    // Used before the heart, because this throws when a chosen item is not held, and the heart
    // must then remain unspent.
    BoostItemService::UseBoostItems(boostItems, now);
    HeartService::UseHeart();
    // Reports the hearts left after this run's heart was used.
    AnalyticsService::StageStart(stageId, HeartService::CurrentHeartCount());
    return data;
}

// Tests the highest threshold first, and reaching a threshold is enough: with 1000, 2000 and 3000,
// a score of 1999 earns 1 star, 2000 earns 2 and 3000 earns 3.
int StageService::StarsFor(int score, const std::optional<StageDetailRow>& thresholds)
{
    if (!thresholds)
    {
        return 0;
    }
    if (score >= thresholds->GoldScore)
    {
        return 3;
    }
    if (score >= thresholds->SilverScore)
    {
        return 2;
    }
    return score >= thresholds->BronzeScore ? 1 : 0;
}

std::optional<PlayerStage> StageService::FetchPlayerStage(int stageId)
{
    for (const auto& row : DataModel::PlayerCacheInstance().PlayerStageEntities())
    {
        if (row.StageId == stageId)
        {
            return row;
        }
    }
    return std::nullopt;
}

StageFinishResult StageService::FinishStage(int stageId, int score, bool isClear)
{
    const auto stage = RequireStage(stageId);
    if (score < 0)
    {
        throw StageServiceException(fmt::format("a score of {} is not possible", score));
    }
    StageFinishResult result;
    result.StageId = stageId;
    result.Score = score;
    result.Star = isClear ? StarsFor(score, MasterInGameData().FindStageDetail(stage.JsonPath)) : 0;
    result.IsClear = isClear;

    // The lambda fills the result by reference while it changes the rows, so the result is
    // complete only after the transaction has run.
    RunPlayerTransaction(
        [&]
        {
            auto& rows = DataModel::PlayerCacheInstance().PlayerStageEntities();
            auto row = std::find_if(rows.begin(), rows.end(),
                                    [stageId](const auto& r) { return r.StageId == stageId; });
            if (row == rows.end())
            {
                PlayerStage added;
                added.PrimaryIndex = NextPrimaryIndex(rows);
                added.StageId = stageId;
                rows.push_back(added);
                // The push_back may move the rows and invalidates the end iterator, so the
                // iterator is set anew to the added row.
                row = rows.end() - 1;
            }
            // Has to be read before IsClear is raised below, or no clear would count as the first.
            // It also chooses which rewards are drawn.
            result.IsFirstClear = isClear && row->IsClear == 0;
            if (isClear)
            {
                // Compared before the best score is raised on the next line; an equal score is not
                // a new best.
                result.IsBestScore = score > row->Score;
                row->Score = std::max(row->Score, score);
                result.Rewards = StageRewardService::Draw(result.IsFirstClear, GameClock::GetNow());
                StageRewardService::Give(result.Rewards);
            }
            // Stars and the cleared mark only ever rise: a failed run brings 0 for both and leaves
            // an earlier clear as it was.
            row->Star = std::max(row->Star, result.Star);
            row->IsClear = std::max(row->IsClear, isClear ? 1 : 0);
            // Copied after the last change to the row, so the caller gets the record as it is
            // saved.
            result.Record = *row;
            DataModel::PlayerCacheInstance().SavePlayerStageEntities();
            const auto now = GameClock::GetNow();
            // Failed runs count as plays too; only clears add to the second count.
            MissionKeyService::AddCount(MissionKeyService::StagePlay, now);
            if (isClear)
            {
                MissionKeyService::AddCount(MissionKeyService::StageClear, now);
            }
            MissionKeyService::Save();
        });

    // Reports are sent after the transaction, so an exception leaving it reports nothing. For
    // stage 12 with 3400 points and 2 stars the log text is "12,3400,2".
    if (isClear)
    {
        ActionLogService::Send(ActionLogType::StageClear,
                               {fmt::format("{},{},{}", stageId, score, result.Star)});
        AnalyticsService::StageClear(stageId, score, result.Star);
    }
    else
    {
        AnalyticsService::StageFail(stageId, score);
    }
    return result;
}

} // namespace Tessel
