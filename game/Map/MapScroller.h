#pragma once

#include "engine/Scenes/Component.h"
#include "engine/Scenes/Ref.h"
#include "engine/UI/PointerHandlers.h"
#include "engine/UI/RectTransform.h"

namespace Tessel
{

// Scrolls a tall content (the map's stage path) up and down inside its view, the object this
// component is on: by a drag anywhere on the view (a drag that starts on a stage does not press
// it) and by the mouse wheel. The content is anchored at the view's bottom; the offset is how far
// it is moved down, from 0 (its bottom at the view's bottom) to its height minus the view's.
// Main thread only.
class MapScroller final : public Engine::Component,
                          public Engine::IBeginDragHandler,
                          public Engine::IDragHandler,
                          public Engine::IScrollHandler
{
public:
    // Canvas units one wheel notch moves.
    static constexpr float WheelStep = 160;

    void Setup(const std::shared_ptr<Engine::RectTransform>& content, float contentHeight, float viewHeight);
    // Moves the content so that the height of the content is at the view's middle, within the limits.
    void CenterOn(float contentY);
    float Offset() const { return _offset; }
    float MaxOffset() const;

    void OnBeginDrag(const Engine::PointerEventData& data) override;
    void OnDrag(const Engine::PointerEventData& data) override;
    void OnScroll(const Engine::PointerEventData& data) override;

private:
    void MoveTo(float offset);
    // Canvas units per screen pixel.
    float CanvasPerPixel() const;

    Engine::Ref<Engine::RectTransform> _content;
    float _contentHeight = 0;
    float _viewHeight = 0;
    float _offset = 0;
};

} // namespace Tessel
