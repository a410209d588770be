#pragma once

#include "engine/Animation/SimpleAnimation.h"

#include <functional>
#include <memory>
#include <string>

namespace Shared::Extension
{

class SimpleAnimationExtension
{
public:
    // Plays the state; with an end action, checks once per frame from the next frame on and
    // calls it the first time the state's normalised time is at least 1 (on a routine of the
    // player, so it ends with the player's object).
    static void Play(const std::shared_ptr<Engine::SimpleAnimation>& animation, const std::string& stateName,
                     std::function<void()> endAction = {});
};

} // namespace Shared::Extension
