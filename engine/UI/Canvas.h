#pragma once

#include "engine/Rendering/Camera.h"
#include "engine/Scenes/Component.h"
#include "engine/Scenes/Ref.h"

namespace Engine
{

enum class RenderMode
{
    ScreenSpaceOverlay = 0, // over every camera's picture
    ScreenSpaceCamera = 1,  // drawn by its camera, at the camera's depth
};

// The root of a UI: its object's rectangle spans the screen, in canvas units (pixels divided
// by the scale factor of a CanvasScaler on the same object, 1 without one). Graphics under it
// are drawn in hierarchy order (depth first). A camera canvas whose camera is missing draws as
// an overlay. Overlay canvases draw after every camera, by sorting order. Main thread only.
class Canvas : public Component
{
public:
    Engine::RenderMode RenderMode() const { return _renderMode; }
    void SetRenderMode(Engine::RenderMode mode) { _renderMode = mode; }
    Ref<Camera> WorldCamera() const { return _worldCamera; }
    void SetWorldCamera(const std::shared_ptr<Camera>& camera) { _worldCamera = camera; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // The CanvasScaler's factor for the current screen, 1 without a scaler.
    float ScaleFactor() const;
    // True when no object above this canvas's object has a canvas: it spans the screen.
    bool IsRootCanvas() const;

private:
    Engine::RenderMode _renderMode = Engine::RenderMode::ScreenSpaceOverlay;
    Ref<Camera> _worldCamera;
    int _sortingOrder = 0;
};

} // namespace Engine
