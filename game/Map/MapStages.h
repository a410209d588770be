#pragma once

#include <vector>

namespace Tessel
{

// One stage as the map shows it.
struct MapStage
{
    int StageId = 0;
    // Its place on the map, from 1.
    int Number = 0;
    // The best stars of the player's runs (0 to 3).
    int Star = 0;
    bool IsClear = false;
    // The first stage, and every stage whose previous one is cleared.
    bool IsOpen = false;
};

// The map's stages: those of master data in order of their ids with the player's records.
// Main thread only.
class MapStages
{
public:
    static std::vector<MapStage> Fetch();
    // The stage to mark: focusStageId when it is an open stage (the stage after it when that one
    // is cleared and the next not yet: the stage a clear just opened), otherwise the last open
    // one (0 without stages).
    static int FocusOf(const std::vector<MapStage>& stages, int focusStageId);
};

} // namespace Tessel
