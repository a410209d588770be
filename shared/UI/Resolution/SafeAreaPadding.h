#pragma once

#include "engine/Device/Screen.h"
#include "engine/Scenes/Component.h"
#include "engine/UI/RectTransform.h"

#include <memory>

namespace Shared::UI::Resolution
{

// Fits its layout rectangle to the screen's safe area: once per orientation change, and on
// every frame while the device reports no orientation. Main thread only.
class SafeAreaPadding : public Engine::Component
{
protected:
    void Start() override;
    void Update() override;

private:
    void Apply();

    Engine::DeviceOrientation _postOrientation = Engine::DeviceOrientation::Unknown;
    std::shared_ptr<Engine::RectTransform> _rectTransform;
};

} // namespace Shared::UI::Resolution
