#pragma once

#include "engine/Math/Rect.h"
#include "engine/Scenes/Component.h"

namespace Engine
{

class GameObject;

// The layout rectangle of a UI object, placed inside its parent's rectangle: the anchors
// (fractions of the parent, (0.5, 0.5) at start) give a reference area, the pivot (a fraction
// of the object's own size) is placed at the anchors' point plus the anchored position, and
// the size is the anchors' span of the parent plus the size delta. Units are the canvas's:
// screen pixels divided by the canvas's scale factor. Main thread only.
class RectTransform : public Component
{
public:
    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 anchor) { _anchorMin = anchor; }
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 anchor) { _anchorMax = anchor; }
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 position) { _anchoredPosition = position; }
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 size) { _sizeDelta = size; }
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot) { _pivot = pivot; }

    // Anchors spanning the whole parent, with no offset: the object fills its parent.
    void Stretch();

    // The rectangle inside a parent rectangle (both in canvas units).
    Rect RectIn(const Rect& parent) const;
    // The rectangle on the screen, in pixels from the bottom left.
    Rect ScreenRect() const;

private:
    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _anchoredPosition{};
    Vector2 _sizeDelta{100, 100};
    Vector2 _pivot{0.5f, 0.5f};
};

// The screen rectangle (pixels from the bottom left) of an object: its layout rectangle
// inside its parents' up to the root canvas, which spans the screen. An object without a
// RectTransform takes its parent's rectangle; outside any canvas the screen's.
Rect ScreenRectOf(const GameObject& object);
// The same rectangle in canvas units, and the root canvas's scale factor (pixels per unit).
Rect CanvasRectOf(const GameObject& object, float& scale);

} // namespace Engine
