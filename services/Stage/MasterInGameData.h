#pragma once

#include "puzzle/Stage/IInGameMasterData.h"

namespace Tessel
{

// What the board needs of the master data, read from the ingame cache: the score thresholds of
// `stage_detail` by the stage file's path and the `special_link` table. Takes the special-link
// rows when it is made.
class MasterInGameData : public IInGameMasterData
{
public:
    MasterInGameData();

    std::optional<StageDetailRow> FindStageDetail(const std::string& jsonPath) const override;
    const std::vector<SpecialLinkRow>& SpecialLinks() const override { return _specialLinks; }

private:
    std::vector<SpecialLinkRow> _specialLinks;
};

} // namespace Tessel
