#pragma once

#include "puzzle/InGameData.h"
#include "puzzle/Stage/IInGameMasterData.h"

#include <string_view>

namespace Tessel
{

// The master data a stage is played with, where no database is at hand (tools, tests,
// benchmarks): tuning values, the special-link table, the party's powers, boost items and
// the score thresholds. Defaults() is the one table of sample values; a context file
// overrides what it names:
//   {"parameters": {key: number}, "specialLink": [{"count": n, "type": name}],
//    "party": [power, ...], "boostItems": [names], "scoreThresholds": [bronze, silver, gold]}
class StageContext : public IInGameMasterData
{
public:
    ParameterDictionary Parameters;
    std::vector<SpecialLinkRow> SpecialLink;
    std::vector<int> Party;
    std::vector<BoostItemType> BoostItems;
    std::vector<int> ScoreThresholds;

    static StageContext Defaults();
    // The defaults with the file's values laid over them; throws PuzzleException on a bad file.
    static StageContext Read(std::string_view jsonText);

    InGameData MakeInGameData(std::string jsonPath) const;

    // Every stage has the context's thresholds.
    std::optional<StageDetailRow> FindStageDetail(const std::string& jsonPath) const override;
    const std::vector<SpecialLinkRow>& SpecialLinks() const override { return SpecialLink; }
};

} // namespace Tessel
