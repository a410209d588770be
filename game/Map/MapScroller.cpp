/*
 * Keeps one number, the offset, and turns drags, wheel turns and centring requests into it; they
 * all go through MoveTo, which clamps it and places the content. Setup supplies the heights the
 * clamp needs, so it must come before CenterOn: until then the limit is 0.
 */
#include "game/Map/MapScroller.h"

#include "engine/Scenes/GameObject.h"

#include <algorithm>

namespace Tessel
{

void MapScroller::Setup(const std::shared_ptr<Engine::RectTransform>& content, float contentHeight,
                        float viewHeight)
{
    _content = content;
    _contentHeight = contentHeight;
    _viewHeight = viewHeight;
    MoveTo(_offset);
}

float MapScroller::MaxOffset() const
{
    // Content shorter than its view would give a negative limit; 0 keeps std::clamp's bounds in
    // order and the content at rest.
    return std::max(0.0f, _contentHeight - _viewHeight);
}

void MapScroller::CenterOn(float contentY)
{
    MoveTo(contentY - _viewHeight / 2);
}

void MapScroller::OnBeginDrag(const Engine::PointerEventData&) {}

void MapScroller::OnDrag(const Engine::PointerEventData& data)
{
    // The content follows the pointer: pulling it down shows the stages above.
    MoveTo(_offset - data.delta.y * CanvasPerPixel());
}

void MapScroller::OnScroll(const Engine::PointerEventData& data)
{
    // Turning the wheel away goes up the map.
    MoveTo(_offset + data.delta.y * WheelStep);
}

void MapScroller::MoveTo(float offset)
{
    _offset = std::clamp(offset, 0.0f, MaxOffset());
    if (auto content = _content.Get())
    {
        content->SetAnchoredPosition({content->AnchoredPosition().x, -_offset});
    }
}

float MapScroller::CanvasPerPixel() const
{
    float scale = 1;
    Engine::CanvasRectOf(*GameObject(), scale);
    return scale > 0 ? 1 / scale : 1;
}

} // namespace Tessel
