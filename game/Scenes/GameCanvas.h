#pragma once

#include "engine/Scenes/GameObject.h"

#include <memory>
#include <string>

namespace Tessel
{

// A screen's canvas: a canvas drawn by its own camera at depth 0 (below the popup layer's camera),
// scaled from the game's base screen size, taking pointer input, as the root object of the scene
// being built.
struct GameCanvas
{
    static std::shared_ptr<Engine::GameObject> Create(std::string name);
};

} // namespace Tessel
