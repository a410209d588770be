#pragma once

#include <string>

namespace Engine
{

// What the stand-in knows of an animation: its name, its length in seconds and whether it
// loops. The poses themselves are art and are not modelled.
struct AnimationClip
{
    std::string name;
    float length = 1;
    bool isLooping = false;
};

} // namespace Engine
