#pragma once

#include "engine/Math/Vector2.h"

namespace Engine
{

// One pointer event: which pointer (a finger or the mouse), where it is on the screen (pixels
// from the bottom left), how far it moved since its last event and where it went down.
struct PointerEventData
{
    int pointerId = 0;
    Vector2 position{};
    Vector2 delta{};
    Vector2 pressPosition{};
};

} // namespace Engine
