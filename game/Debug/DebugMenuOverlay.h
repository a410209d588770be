#pragma once

#include "engine/Scenes/Component.h"

#include <memory>

namespace Tessel
{

// The debug menu's button "DebugMenuButton", small in the lower left corner (below the screens' own bottom
// buttons) over every screen (an object kept across scene loads, drawn by a camera above the screens and
// below the popup layer). Pressing it opens the debug menu. Main thread only.
class DebugMenuOverlay final : public Engine::Component
{
public:
    static constexpr float CameraDepth = 5;

    // Builds the overlay when there is none (or it was destroyed).
    static std::shared_ptr<DebugMenuOverlay> Ensure();
    void Press();
};

} // namespace Tessel
