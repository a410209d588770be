#pragma once

#include "engine/Scenes/GameObject.h"

#include <memory>
#include <string>

namespace Tessel
{

// A screen's canvas: a canvas scaled from the game's base screen size, taking pointer input,
// drawn by a camera of its own below the popup layer, as the root object of the scene being
// built.
struct GameCanvas
{
    static std::shared_ptr<Engine::GameObject> Create(std::string name);
};

} // namespace Tessel
