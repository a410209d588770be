#pragma once

#include "engine/Scenes/Component.h"
#include "engine/Scenes/Ref.h"
#include "engine/Streams/Subject.h"
#include "engine/UI/PointerHandlers.h"
#include "engine/UI/RectTransform.h"

#include <memory>

namespace Tessel
{

// A horizontal slider from 0 to 1 on its object (the track): a press or a drag on the track sets
// the value where the pointer is; the fill child shows it. OnChanged emits each value a player
// sets. Main thread only.
class VolumeSlider final : public Engine::Component,
                           public Engine::IPointerDownHandler,
                           public Engine::IDragHandler
{
public:
    // Builds the track of the size as a child of the parent, with its fill.
    static std::shared_ptr<VolumeSlider> Create(std::string name,
                                                const std::shared_ptr<Engine::GameObject>& parent,
                                                Engine::Vector2 anchor, Engine::Vector2 offset,
                                                Engine::Vector2 size);

    float Value() const { return _value; }
    // Shows the value (held within 0 to 1) without emitting.
    void SetValue(float value);
    Engine::Observable<float> OnChanged() const { return _onChanged; }

    void OnPointerDown(const Engine::PointerEventData& data) override;
    void OnDrag(const Engine::PointerEventData& data) override;

protected:
    void Awake() override;

private:
    void SetFromPointer(Engine::Vector2 position);

    float _value = 0;
    float _width = 0;
    Engine::Ref<Engine::RectTransform> _fill;
    Engine::Subject<float> _onChanged;
};

} // namespace Tessel
