/*
 * Subscribes to the pointer events of one object and sorts them into gestures using the position
 * and time stored at pointer down. Click, flick and press all measure from that stored start, so
 * they need EnableOnDown as well. Click and flick are decided at pointer up, so their flags have
 * no effect without EnableTouchUp, which also re-arms the press for the next touch. Each Enable
 * method that subscribes should be called once, because a repeat would handle every event twice.
 */
#include "shared/UI/LightningTouch.h"

#include "engine/Core/Time.h"
#include "engine/Scenes/GameObject.h"
#include "engine/Streams/EveryUpdate.h"
#include "engine/UI/EventSystem.h"

#include <cmath>

namespace Shared::UI
{

using Engine::PointerEventData;
using Engine::Unit;

void LightningTouch::Awake()
{
    Trigger();
}

Engine::PointerEventSource& LightningTouch::Trigger()
{
    if (!_eventTrigger)
    {
        _eventTrigger = GameObject()->GetComponent<Engine::PointerEventSource>();
    }
    if (!_eventTrigger)
    {
        _eventTrigger = GameObject()->AddComponent<Engine::PointerEventSource>();
    }
    return *_eventTrigger;
}

void LightningTouch::EnableOnDown()
{
    Engine::AddTo(Trigger().OnPointerDownAsObservable().Subscribe(
                      [this](const PointerEventData& data)
                      {
                          // The start and the flag are stored before the event goes out, so
                          // subscribers already see IsPointerDown as true.
                          _beginPos = data.position;
                          _beginTime = Engine::Time::UnscaledTime();
                          IsPointerDown = true;
                          _onDown.OnNext(Unit{});
                      }),
                  *this);
}

void LightningTouch::EnableTouchUp()
{
    Engine::AddTo(Trigger().OnPointerUpAsObservable().Subscribe(
                      [this](const PointerEventData& data)
                      {
                          IsPointerDown = false;
                          // Re-arms the long press, which fires at most once between two releases.
                          _pressEventFired = false;
                          _pointerDownTime = 0;
                          const double elapsedTime = Engine::Time::UnscaledTime() - _beginTime;
                          const float distance = Engine::Vector2::Distance(_beginPos, data.position);
                          if (_isEnableClick)
                          {
                              ClickEvent(elapsedTime, distance);
                          }
                          if (_isEnableFlick)
                          {
                              FlickEvent(elapsedTime, distance, data.position);
                          }
                          // Up is emitted last, after any click or flick from the same release.
                          _onUp.OnNext(Unit{});
                      }),
                  *this);
}

void LightningTouch::EnableDrag()
{
    Engine::AddTo(Trigger().OnBeginDragAsObservable().Subscribe([this](const PointerEventData& data)
                                                                { BeginDrag(data.delta); }),
                  *this);
    Engine::AddTo(Trigger().OnDragAsObservable().Subscribe([this](const PointerEventData& data)
                                                           { _onDrag.OnNext(data); }),
                  *this);
    Engine::AddTo(Trigger().OnEndDragAsObservable().Subscribe([this](const PointerEventData&)
                                                              { _onEndDrag.OnNext(Unit{}); }),
                  *this);
}

// Picks a direction from the first drag delta, where an axis counts when it is strictly over the
// threshold. With the default of 5, (8, 3) gives Right, (8, -12) gives Down because y is larger,
// and (3, 2) or an exact tie such as (7, 7) gives no direction. Drag steps and the end are still
// emitted in those cases.
void LightningTouch::BeginDrag(Engine::Vector2 delta)
{
    const float t = DragDistThreshold;
    const float absX = std::abs(delta.x);
    const float absY = std::abs(delta.y);
    const Direction horizontal = delta.x > 0 ? Direction::Right : Direction::Left;
    const Direction vertical = delta.y > 0 ? Direction::Up : Direction::Down;
    // At least one axis is within the threshold here, so at most one of the two checks below can
    // emit.
    if (absX <= t || absY <= t)
    {
        if (absX > t)
        {
            _onBeginDrag.OnNext(horizontal);
        }
        if (absY > t)
        {
            _onBeginDrag.OnNext(vertical);
        }
        return;
    }
    if (absY < absX)
    {
        _onBeginDrag.OnNext(horizontal);
    }
    else if (absX < absY)
    {
        _onBeginDrag.OnNext(vertical);
    }
}

void LightningTouch::EnablePositionObservation()
{
    Engine::AddTo(Trigger().OnPointerDownAsObservable().Subscribe(
                      [this](const PointerEventData&)
                      {
                          // Ends a watch left from an earlier down; two running at once would
                          // count the hold time twice.
                          _positionObservation.Dispose();
                          _positionObservation =
                              Engine::EveryUpdate().Subscribe([this](long) { ObservePosition(); });
                      }),
                  *this);
    Engine::AddTo(Trigger().OnPointerUpAsObservable().Subscribe([this](const PointerEventData&)
                                                                { _positionObservation.Dispose(); }),
                  *this);
    // The per-frame subscription is replaced on each down and is not itself tied to the component,
    // so this ends it with the component; its callback uses this.
    Engine::AddTo(Engine::Disposable([this] { _positionObservation.Dispose(); }), *this);
}

void LightningTouch::ObservePosition()
{
    const auto position = Engine::EventSystem::PrimaryPointerPosition();
    if (_pressEventFired || !position)
    {
        return;
    }
    if (InCircle(_beginPos, PressInCircleThreshold, *position))
    {
        // Adds up the time spent near the start. Leaving the circle sets it back to zero, so after
        // 0.4 s inside and a step out, a full hold is needed again.
        _pointerDownTime += Engine::Time::DeltaTime();
        if (_pointerDownTime > PressTimeThreshold)
        {
            _pressEventFired = true;
            _onPress.OnNext(Unit{});
        }
    }
    else
    {
        _pointerDownTime = 0;
    }
}

bool LightningTouch::InCircle(Engine::Vector2 centerPoint, float radius, Engine::Vector2 targetPoint)
{
    // Compares squares to avoid a root, and the edge counts as inside. With radius 0.3 the limit
    // is 0.09: an offset of (0.2, 0.2) gives 0.08 and is inside, (0.3, 0.1) gives 0.10 and is
    // outside.
    return (centerPoint - targetPoint).SqrMagnitude() <= radius * radius;
}

void LightningTouch::ClickEvent(double elapsedTime, float distance)
{
    if (elapsedTime <= ClickTimeThreshold && distance < ClickDistThreshold)
    {
        _onClick.OnNext(Unit{});
    }
}

// The total distance is a first filter; the longer axis must then pass the threshold alone. With
// the default of 3, a move of (2.5, 2.5) covers about 3.54 but emits nothing, as neither axis
// exceeds 3.
void LightningTouch::FlickEvent(double elapsedTime, float distance, Engine::Vector2 position)
{
    if (elapsedTime > FlickTimeThreshold || distance < FlickDistThreshold)
    {
        return;
    }
    // Start minus end, so the signs are reversed: from (10, 10) to (14, 11) dx is -4 and dy is -1,
    // which gives Right. Equal axes are treated as vertical.
    const float dx = _beginPos.x - position.x;
    const float dy = _beginPos.y - position.y;
    if (std::abs(dx) > std::abs(dy))
    {
        if (std::abs(dx) > FlickDistThreshold)
        {
            _onFlick.OnNext(dx > 0 ? Direction::Left : Direction::Right);
        }
        return;
    }
    if (std::abs(dy) > FlickDistThreshold)
    {
        _onFlick.OnNext(dy > 0 ? Direction::Down : Direction::Up);
    }
}

} // namespace Shared::UI
