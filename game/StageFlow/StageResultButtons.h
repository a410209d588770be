#pragma once

#include "services/Stage/StageRewardService.h"

#include "engine/Scenes/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace Tessel
{

// The buttons of the stage result beside "ResultBackButton": "ResultRetryButton" plays the stage
// again and "ResultNextButton" the next one on the map (not pressable when there is none open),
// each through the pre-stage popup, so the heart is spent only when the player starts. Main
// thread only.
struct StageResultButtons
{
    static void Create(const std::shared_ptr<Engine::GameObject>& panel, int stageId);
    // What the clear paid as the result shows it: "報酬  ゴールド +100  SaladSmall +1".
    static std::string RewardLine(const std::vector<StageRewardItem>& rewards);
};

} // namespace Tessel
