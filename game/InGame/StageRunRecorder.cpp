/*
 * Adapts StageService::FinishStage to the recorder's signature by copying its result into a
 * StageRunRecord; the returned lambda captures nothing.
 */
#include "game/InGame/StageRunRecorder.h"

#include "services/Stage/StageService.h"

namespace Tessel
{

StageRunRecorder StageServiceRecorder()
{
    return [](int stageId, int score, bool isClear)
    {
        const auto result = StageService::FinishStage(stageId, score, isClear);
        return StageRunRecord{result.Score, result.Star, result.IsBestScore, result.Rewards};
    };
}

} // namespace Tessel
