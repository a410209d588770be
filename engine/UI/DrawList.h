#pragma once

#include "engine/Math/Color.h"
#include "engine/Math/Rect.h"
#include "engine/Rendering/Camera.h"

#include <memory>
#include <optional>
#include <vector>

namespace Engine
{

class Graphic;
class LineRenderer;

// One step of drawing a frame: a camera clearing the picture, or a graphic or line to draw,
// with the screen rectangle (pixels from the bottom left) it fills and the clip of the masks
// above it.
struct DrawItem
{
    enum class Kind
    {
        Clear,
        Graphic,
        Line,
    };
    Kind kind = Kind::Graphic;
    CameraClearFlags clearFlags = CameraClearFlags::Nothing;
    Color clearColor{};
    std::shared_ptr<Graphic> graphic;
    std::shared_ptr<LineRenderer> line;
    Rect rect{};
    std::optional<Rect> clip;
    // Screen pixels per canvas unit of the graphic's canvas (text sizes are in canvas units).
    float scale = 1;
    // The graphic's canvas has a GraphicRaycaster: it can catch pointer events.
    bool raycastable = false;
};

// Everything the loaded scenes show, in drawing order: the active cameras by depth (each
// clear, then the camera canvases rendering through it by sorting order, then the line
// renderers, all culled by the camera's mask), then the overlay canvases by sorting order.
// Inside a canvas, active graphics in hierarchy order, depth first. The window backend paints
// this list; the EventSystem hit-tests it from the end. Main thread only.
std::vector<DrawItem> BuildDrawList();

} // namespace Engine
