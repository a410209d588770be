#pragma once

#include "engine/Core/Unit.h"
#include "engine/Math/Vector2.h"
#include "engine/Scenes/Component.h"
#include "engine/Streams/Disposable.h"
#include "engine/Streams/Subject.h"
#include "engine/UI/PointerEventData.h"
#include "engine/UI/PointerEventSource.h"

#include <memory>

namespace Shared::UI
{

// Turns the pointer events of its object into gestures: down, up, click, flick with a
// direction, long press, and drag (begin with a direction, each step, end). Each recogniser
// is switched on by the owner; the thresholds may change at any time. Times are measured on
// the frame loop's unscaled clock, so they follow the frames a test drives. Screen y grows
// upwards. Main thread only; the streams emit inside the pointer event (or, for the press,
// in the Update phase) and every subscription ends with the component.
class LightningTouch : public Engine::Component
{
public:
    enum class Direction
    {
        Left = 0,
        Right = 1,
        Up = 2,
        Down = 3,
    };

    bool IsPointerDown = false;
    float PressTimeThreshold = 0.6f;
    float PressInCircleThreshold = 0.3f;
    float ClickTimeThreshold = 0.3f;
    float ClickDistThreshold = 2;
    float FlickTimeThreshold = 0.4f;
    float FlickDistThreshold = 3;
    float DragDistThreshold = 5;

    Engine::Observable<Engine::Unit> OnDown() const { return _onDown; }
    Engine::Observable<Engine::Unit> OnPress() const { return _onPress; }
    Engine::Observable<Engine::Unit> OnUp() const { return _onUp; }
    Engine::Observable<Engine::Unit> OnClick() const { return _onClick; }
    Engine::Observable<Direction> OnFlick() const { return _onFlick; }
    Engine::Observable<Direction> OnBeginDrag() const { return _onBeginDrag; }
    Engine::Observable<Engine::PointerEventData> OnDrag() const { return _onDrag; }
    Engine::Observable<Engine::Unit> OnEndDrag() const { return _onEndDrag; }

    void EnableOnDown();
    void EnableTouchUp();
    void EnableClick() { _isEnableClick = true; }
    void EnableFlick() { _isEnableFlick = true; }
    void EnableDrag();
    void EnablePositionObservation();

    static bool InCircle(Engine::Vector2 centerPoint, float radius, Engine::Vector2 targetPoint);
    void ClickEvent(double elapsedTime, float distance);
    void FlickEvent(double elapsedTime, float distance, Engine::Vector2 position);

protected:
    void Awake() override;

private:
    // The pointer-event source of the object, found or added on first use (a recogniser may be
    // switched on before the component has woken).
    Engine::PointerEventSource& Trigger();
    void BeginDrag(Engine::Vector2 delta);
    void ObservePosition();

    Engine::Subject<Engine::Unit> _onDown;
    Engine::Subject<Engine::Unit> _onPress;
    Engine::Subject<Engine::Unit> _onUp;
    Engine::Subject<Engine::Unit> _onClick;
    Engine::Subject<Direction> _onFlick;
    Engine::Subject<Direction> _onBeginDrag;
    Engine::Subject<Engine::PointerEventData> _onDrag;
    Engine::Subject<Engine::Unit> _onEndDrag;
    Engine::Vector2 _beginPos{};
    double _beginTime = 0;
    float _pointerDownTime = 0;
    bool _pressEventFired = false;
    std::shared_ptr<Engine::PointerEventSource> _eventTrigger;
    bool _isEnableClick = false;
    bool _isEnableFlick = false;
    Engine::Disposable _positionObservation;
};

} // namespace Shared::UI
