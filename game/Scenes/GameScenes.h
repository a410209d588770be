#pragma once

namespace Tessel
{

// Registers the game's scenes with the scene manager of the current frame loop, and the popup
// templates the start-up opens: splash, title, map and in-game, each built around its starter.
// The map and in-game scenes start with the initialise phase and show a plain screen naming
// them once it has completed.
class GameScenes
{
public:
    static void Register();
};

} // namespace Tessel
