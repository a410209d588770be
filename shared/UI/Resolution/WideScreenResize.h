#pragma once

#include "engine/Scenes/Component.h"

namespace Shared::UI::Resolution
{

// When it wakes, makes the canvas scaler of its object match the height on a screen wider
// than the scaler's reference resolution; otherwise the scaler stays as it is.
class WideScreenResize : public Engine::Component
{
protected:
    void Awake() override;
};

} // namespace Shared::UI::Resolution
