#pragma once

#include "puzzle/Stage/SpecialLinkRow.h"
#include "puzzle/Stage/StageDetailRow.h"

#include <optional>
#include <string>
#include <vector>

namespace Tessel
{

// What the board needs of the master data: the stage's score thresholds and the table of
// chain lengths that leave special pieces.
class IInGameMasterData
{
public:
    virtual ~IInGameMasterData() = default;
    virtual std::optional<StageDetailRow> FindStageDetail(const std::string& jsonPath) const = 0;
    virtual const std::vector<SpecialLinkRow>& SpecialLinks() const = 0;
};

} // namespace Tessel
