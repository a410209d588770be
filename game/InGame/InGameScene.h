#pragma once

namespace Tessel
{

// The in-game scene: its starter asks for the initialise phase and then builds the stage
// screen (InGameScreen) over the game's services, with the real animation lengths and the idle
// suggestion on. Leaving goes to the map focused on the stage.
class InGameScene
{
public:
    // Registers the scene with the scene manager of the current frame loop.
    static void Register();
};

} // namespace Tessel
