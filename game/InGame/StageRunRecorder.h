#pragma once

#include "services/Stage/StageRewardService.h"

#include <functional>
#include <vector>

namespace Tessel
{

// What recording a finished run answers: the score recorded and the stars it earned.
struct StageRunRecord
{
    int Score = 0;
    int Star = 0;
    bool IsBestScore = false;
    // What the clear paid.
    std::vector<StageRewardItem> Rewards;
};

// Records a finished run of a stage (stage id, final score, cleared); throws when it cannot.
using StageRunRecorder = std::function<StageRunRecord(int stageId, int score, bool isClear)>;

// The game's recorder: StageService::FinishStage, which keeps the best score and stars and
// reports the clear to the game server.
StageRunRecorder StageServiceRecorder();

} // namespace Tessel
