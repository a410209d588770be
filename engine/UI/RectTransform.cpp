/*
 * Computes rectangles by climbing from an object to its root canvas and applying each layout on
 * the way back down. All of this is in canvas units; only ScreenRectOf multiplies by the scale,
 * once, at the end.
 */
#include "engine/UI/RectTransform.h"

#include "engine/Device/Screen.h"
#include "engine/Scenes/GameObject.h"
#include "engine/UI/Canvas.h"

namespace Engine
{

namespace
{
// The object's rectangle in canvas units, and the scale of its root canvas.
Rect CanvasUnitsRect(const GameObject& object, float& scale)
{
    const auto width = static_cast<float>(Screen::Width());
    const auto height = static_cast<float>(Screen::Height());
    // The root canvas ends the climb and its own RectTransform is not applied. A screen 1080
    // pixels wide at scale 2 is 540 units.
    if (auto canvas = object.GetComponent<Canvas>(); canvas && canvas->IsRootCanvas())
    {
        scale = canvas->ScaleFactor();
        return Rect{0, 0, width / scale, height / scale};
    }
    auto parent = object.Parent();
    Rect parentRect{0, 0, width, height};
    scale = 1;
    if (parent)
    {
        parentRect = CanvasUnitsRect(*parent, scale);
    }
    auto layout = object.GetComponent<RectTransform>();
    return layout ? layout->RectIn(parentRect) : parentRect;
}
} // namespace

void RectTransform::Stretch()
{
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    _anchoredPosition = {};
    _sizeDelta = {};
}

Rect RectTransform::RectIn(const Rect& parent) const
{
    // With equal anchors the size is the size delta alone; anchors 0 to 1 in a parent 400 wide
    // with delta -20 give 380.
    const Vector2 size{parent.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
                       parent.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
    // For a parent at 0 and 400 wide, anchors and pivot 0.5, position 10 and size 100, the pivot
    // lands at 210 and the left edge at 160.
    const Vector2 anchorPoint{
        parent.x + parent.width * (_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x),
        parent.y + parent.height * (_anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y)};
    const Vector2 pivotAt = anchorPoint + _anchoredPosition;
    return Rect{pivotAt.x - size.x * _pivot.x, pivotAt.y - size.y * _pivot.y, size.x, size.y};
}

Rect RectTransform::ScreenRect() const
{
    auto object = GameObject();
    return object ? ScreenRectOf(*object) : Rect{};
}

Rect CanvasRectOf(const GameObject& object, float& scale)
{
    return CanvasUnitsRect(object, scale);
}

Rect ScreenRectOf(const GameObject& object)
{
    float scale = 1;
    const auto rect = CanvasUnitsRect(object, scale);
    return Rect{rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale};
}

} // namespace Engine
