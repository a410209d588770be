/*
 * Serves the board from the ingame cache: the special links are copied once at construction, while
 * stage details are searched on each call.
 */
#include "services/Stage/MasterInGameData.h"

#include "data/DataModel.h"

namespace Tessel
{

MasterInGameData::MasterInGameData()
{
    for (const auto& row : DataModel::IngameCacheInstance().Entities<SpecialLinkEntity>())
    {
        _specialLinks.push_back(SpecialLinkRow{row.PrimaryIndex, row.Count, row.Type});
    }
}

// The path must match exactly, and the first match wins. Without a match, StageService::StarsFor
// gives no stars.
std::optional<StageDetailRow> MasterInGameData::FindStageDetail(const std::string& jsonPath) const
{
    for (const auto& row : DataModel::IngameCacheInstance().Entities<StageDetailEntity>())
    {
        if (row.JsonPath == jsonPath)
        {
            return StageDetailRow{row.PrimaryIndex, row.JsonPath, row.BronzeScore, row.SilverScore,
                                  row.GoldScore};
        }
    }
    return std::nullopt;
}

} // namespace Tessel
