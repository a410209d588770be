/*
 * Turns pointer positions on the track into a value from 0 to 1 and shows it as the width of the
 * fill. Presses and drags share one path, which sets the value and then emits it. SetValue alone
 * stays silent, so a listener can write a corrected value back without a loop.
 */
#include "game/Settings/VolumeSlider.h"

#include "engine/Scenes/GameObject.h"
#include "engine/UI/UiFactory.h"

#include <algorithm>

namespace Tessel
{

std::shared_ptr<VolumeSlider> VolumeSlider::Create(std::string name,
                                                   const std::shared_ptr<Engine::GameObject>& parent,
                                                   Engine::Vector2 anchor, Engine::Vector2 offset,
                                                   Engine::Vector2 size)
{
    using Engine::UiFactory;
    auto track = UiFactory::Create(std::move(name), parent, anchor, offset, size);
    UiFactory::AddImage(track, Engine::Color::FromBytes(200, 190, 175));
    auto fill = UiFactory::Create("Fill", track, {0, 0.5f}, {0, 0}, {0, size.y});
    UiFactory::AddImage(fill, Engine::Color::FromBytes(255, 170, 60));
    auto slider = track->AddComponent<VolumeSlider>();
    // The width and the fill must be in place before SetValue, which sizes the fill from both.
    slider->_width = size.x;
    slider->_fill = fill->GetComponent<Engine::RectTransform>();
    slider->SetValue(slider->_value);
    return slider;
}

void VolumeSlider::Awake()
{
    // Ends the value stream together with the component.
    AddTo(Engine::Disposable([subject = _onChanged] { subject.Dispose(); }), *this);
}

void VolumeSlider::SetValue(float value)
{
    _value = std::clamp(value, 0.0f, 1.0f);
    if (auto fill = _fill.Get())
    {
        // Only the width changes: a track 560 wide at 0.25 gets a fill of 140.
        fill->SetSizeDelta({_width * _value, fill->SizeDelta().y});
    }
}

void VolumeSlider::OnPointerDown(const Engine::PointerEventData& data)
{
    SetFromPointer(data.position);
}

void VolumeSlider::OnDrag(const Engine::PointerEventData& data)
{
    SetFromPointer(data.position);
}

void VolumeSlider::SetFromPointer(Engine::Vector2 position)
{
    // Pointer positions are on the screen, so the track is measured there too; _width is its
    // layout size, which the canvas may scale.
    const auto rect = Engine::ScreenRectOf(*GameObject());
    // A track with no width would mean dividing by zero.
    if (rect.width <= 0)
    {
        return;
    }
    // On a track starting at x 200 and 400 wide, a pointer at 300 gives 0.25. One dragged out to
    // 700 gives 1.25, which SetValue holds to 1, and that held value is what is emitted.
    SetValue((position.x - rect.XMin()) / rect.width);
    _onChanged.OnNext(_value);
}

} // namespace Tessel
