#pragma once

#include "puzzle/Vocabulary/BoostItemType.h"

#include <vector>

namespace Tessel
{

// The steps between the map and a stage that several screens share. Main thread only.
struct StageFlow
{
    // Starts the stage (StageService::StartStage: the boosts are used and a heart spent) and
    // opens the in-game scene with its record; true when the scene is opening. With no heart
    // left OutOfHeartsPopup counts down to the next one and offers the heart shop and a held
    // unlimited-heart item; any other refusal shows an error. Nothing is spent when it answers false.
    static bool Start(int stageId, const std::vector<BoostItemType>& boosts);
    // Opens the map focused on the stage.
    static void OpenMap(int focusStageId);
    // The stage after the one on the map when it is open to play; 0 otherwise.
    static int NextStageId(int stageId);
};

} // namespace Tessel
