#pragma once

#include <cstdint>

namespace ZQ::SceneLoom
{

// How a scene connection loads its target scene.
enum class LoadSceneFunction : std::int32_t
{
    Single = 0,   // replace all loaded scenes
    Additive = 1, // load beside the loaded scenes
    Move = 2,     // load beside, then make it the active scene
    Change = 3,   // load beside, make it active, then unload the scene that was active
};

} // namespace ZQ::SceneLoom
