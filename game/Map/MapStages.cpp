/*
 * Builds the map's stage list and picks the stage to mark. Fetch walks the ids in ascending order
 * and carries each stage's clear flag on to open the next; FocusOf then reads that finished list,
 * so it depends on the same order.
 */
#include "game/Map/MapStages.h"

#include "data/DataModel.h"
#include "services/Stage/StageService.h"

#include <algorithm>

namespace Tessel
{

std::vector<MapStage> MapStages::Fetch()
{
    std::vector<int> ids;
    for (const auto& stage : DataModel::IngameCacheInstance().Entities<StageEntity>())
    {
        ids.push_back(stage.StageId);
    }
    // Sorting must come first, since std::unique drops only neighbouring duplicates: 3, 1, 3
    // becomes 1, 3 and gets the numbers 1 and 2.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());

    std::vector<MapStage> stages;
    bool isPreviousClear = true;
    for (const int id : ids)
    {
        MapStage stage;
        stage.StageId = id;
        stage.Number = static_cast<int>(stages.size()) + 1;
        stage.IsOpen = isPreviousClear;
        // Without a record the stage stays uncleared with no stars, which locks the next one.
        if (const auto record = StageService::FetchPlayerStage(id))
        {
            stage.IsClear = record->IsClear != 0;
            stage.Star = std::clamp(static_cast<int>(record->Star), 0, 3);
        }
        isPreviousClear = stage.IsClear;
        stages.push_back(stage);
    }
    return stages;
}

int MapStages::FocusOf(const std::vector<MapStage>& stages, int focusStageId)
{
    int lastOpen = 0;
    for (std::size_t i = 0; i < stages.size(); ++i)
    {
        const auto& stage = stages[i];
        if (!stage.IsOpen)
        {
            continue;
        }
        if (stage.StageId == focusStageId)
        {
            // A clear that opened the next stage moves the focus on to it.
            const bool hasOpenedNext = stage.IsClear && i + 1 < stages.size() && !stages[i + 1].IsClear;
            return hasOpenedNext ? stages[i + 1].StageId : focusStageId;
        }
        lastOpen = stage.StageId;
    }
    return lastOpen;
}

} // namespace Tessel
