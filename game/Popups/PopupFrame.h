#pragma once

#include "engine/Math/Color.h"
#include "engine/Math/Vector2.h"
#include "engine/Scenes/GameObject.h"

#include <memory>

namespace Tessel
{

// The look the game's popup templates share: a shade over the whole screen and a centred panel.
struct PopupFrame
{
    static inline const Engine::Color PanelColor = Engine::Color::FromBytes(255, 248, 236);
    static inline const Engine::Color ShadeColor = Engine::Color::FromBytes(0, 0, 0, 140);
    static inline const Engine::Color AgreeColor = Engine::Color::FromBytes(255, 170, 60);
    static inline const Engine::Color DeclineColor = Engine::Color::FromBytes(190, 190, 190);

    // Adds the shade and the panel of the size to the popup's root; answers the panel.
    static std::shared_ptr<Engine::GameObject> Build(const std::shared_ptr<Engine::GameObject>& root,
                                                     Engine::Vector2 size);
};

} // namespace Tessel
