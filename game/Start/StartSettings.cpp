/*
 * Reads the screen settings afresh on each call.
 */
#include "game/Start/StartSettings.h"

#include "engine/Files/Settings.h"

namespace Tessel
{

Engine::Vector2 StartSettings::BaseScreenSize()
{
    const auto& settings = Engine::Settings::Instance();
    // Each side falls back on its own: with only a height of 2400 set, the size is 1080 by 2400.
    return {static_cast<float>(settings.GetDouble("game.baseScreenWidth", 1080)),
            static_cast<float>(settings.GetDouble("game.baseScreenHeight", 1920))};
}

int StartSettings::PopupCameraDepth()
{
    return static_cast<int>(Engine::Settings::Instance().GetInt("game.popupCameraDepth", 10));
}

} // namespace Tessel
