#pragma once

#include "data/MasterTables.h"
#include "data/PlayerTables.h"
#include "puzzle/InGameData.h"
#include "puzzle/Stage/StageDetailRow.h"
#include "services/Stage/StageRewardService.h"

#include <optional>
#include <vector>

namespace Tessel
{

// What a finished stage left in the player's records.
struct StageFinishResult
{
    int StageId = 0;
    int Score = 0;
    // Stars of this run by the stage's score thresholds: 1 from bronze, 2 from silver, 3 from gold;
    // none for a run that did not clear the stage.
    int Star = 0;
    bool IsClear = false;
    // The record after this run: best score and stars, cleared once ever cleared.
    PlayerStage Record;
    // A clear that beat the best score before it (never for a failed run).
    bool IsBestScore = false;
    // The first clear of the stage.
    bool IsFirstClear = false;
    // What the clear paid (StageRewardService): the first-clear rewards, later the repeat ones.
    std::vector<StageRewardItem> Rewards;
};

// Stages from the map's side: the stage record InGameData built from master data and the
// player's party, the heart a stage costs, and the results kept in player_stage. Main thread
// only.
class StageService
{
public:
    static std::optional<StageEntity> GetStage(int stageId);

    // The stage record of a run: the stage's ids and file path, the equipped party with its
    // power and skills, the chosen boost items and the tuning values of master data.
    // StageServiceException for a stage id that master data does not have.
    static InGameData BuildInGameData(int stageId, std::vector<BoostItemType> boostItems = {});

    // Starts a run: uses the chosen boost items and spends a heart (none while hearts are
    // infinite), then answers the stage record. Refused with StageServiceException, changing
    // nothing, for an unknown stage or when no heart is left; BoostItemException when a chosen
    // boost item is not held.
    static InGameData StartStage(int stageId, std::vector<BoostItemType> boostItems = {});

    // Records a finished run: the best score and stars and the clear in player_stage and, for a
    // clear, its rewards, in one transaction; a cleared run reports the StageClear action log
    // "{stageId},{score},{star}". A failed run (quitting counts as one) keeps its score out of
    // the best score. Refused with StageServiceException for an unknown stage or a negative
    // score.
    static StageFinishResult FinishStage(int stageId, int score, bool isClear);

    // The stars a score earns with the thresholds (0 without thresholds).
    static int StarsFor(int score, const std::optional<StageDetailRow>& thresholds);

    // The player's record of the stage, when there is one.
    static std::optional<PlayerStage> FetchPlayerStage(int stageId);
};

} // namespace Tessel
