#pragma once

namespace Tessel
{

// The names of the game's scenes.
struct SceneNames
{
    static constexpr const char* Splash = "OutGame_Splash";
    static constexpr const char* Title = "OutGame_Title";
    static constexpr const char* Map = "OutGame_Map";
    static constexpr const char* Gacha = "OutGame_Gacha";
    static constexpr const char* InGame = "InGame";
};

} // namespace Tessel
