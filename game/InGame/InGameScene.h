#pragma once

#include "game/Scenes/InGameContext.h"

#include "engine/Scenes/GameObject.h"

#include <memory>

namespace Tessel
{

// The in-game scene's content, built by its starter once the initialise phase has completed:
// the stage screen (InGameScreen) over the game's services, with the real animation lengths
// and the idle suggestion on. Leaving goes to the map focused on the stage.
class InGameScene
{
public:
    static void Build(Engine::GameObject& starter, const std::shared_ptr<InGameContext>& context);
};

} // namespace Tessel
