#pragma once

#include "engine/Scenes/Component.h"

namespace Engine
{

// Marks a canvas whose graphics receive pointer events (EventSystem hit-tests only those).
class GraphicRaycaster : public Component
{
};

} // namespace Engine
