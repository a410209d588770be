#pragma once

namespace Tessel
{

// Registers the game's scenes with the scene manager of the current frame loop, and the popup
// templates the start-up opens: splash, title, map, gacha and in-game, each built around its
// starter. The map, gacha and in-game scenes start with the initialise phase and build their
// screens once it has completed.
class GameScenes
{
public:
    static void Register();
};

} // namespace Tessel
