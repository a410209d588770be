#pragma once

#include "engine/Math/Vector2.h"

namespace Tessel
{

// The start-up's screen settings ("game.*"), each with its built-in default: the base screen
// size the popup canvas scales from, and the depth of the popup camera above the scenes.
class StartSettings
{
public:
    static Engine::Vector2 BaseScreenSize(); // game.baseScreenWidth 1080, game.baseScreenHeight 1920
    static int PopupCameraDepth();           // game.popupCameraDepth 10
};

} // namespace Tessel
