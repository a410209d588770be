#pragma once

#include "engine/Scenes/Component.h"

namespace Engine
{

// Clips what is drawn under its object (and hit-tested) to the object's screen rectangle.
class RectMask2D : public Component
{
};

} // namespace Engine
