#pragma once

#include "engine/Math/Vector2.h"

#include <string>

namespace Tessel
{

// Where a play script's pointer and keyboard go: straight into the engine's event system, or
// through a window's own event queue as a person's mouse would. Positions are screen pixels
// from the bottom left. Main thread only.
class IPlayInput
{
public:
    virtual ~IPlayInput() = default;
    virtual void PointerDown(Engine::Vector2 position) = 0;
    virtual void PointerMove(Engine::Vector2 position) = 0;
    virtual void PointerUp(Engine::Vector2 position) = 0;
    // Typed text for the focused input field.
    virtual void TypeText(const std::string& utf8) = 0;
};

} // namespace Tessel
