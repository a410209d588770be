#pragma once

#include "engine/Scenes/Component.h"
#include "engine/Streams/Subject.h"
#include "engine/UI/PointerHandlers.h"

namespace Engine
{

// Turns every pointer event its object receives into streams: down, up, click, begin-drag,
// drag and end-drag, each with the event's data. The EventSystem delivers to it; the
// streams complete when the component is destroyed. Main thread only; subscribers run inside
// the delivery, in subscription order.
class PointerEventSource : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler
{
public:
    Observable<PointerEventData> OnPointerDownAsObservable() const { return _down; }
    Observable<PointerEventData> OnPointerUpAsObservable() const { return _up; }
    Observable<PointerEventData> OnPointerClickAsObservable() const { return _click; }
    Observable<PointerEventData> OnBeginDragAsObservable() const { return _beginDrag; }
    Observable<PointerEventData> OnDragAsObservable() const { return _drag; }
    Observable<PointerEventData> OnEndDragAsObservable() const { return _endDrag; }

    void OnPointerDown(const PointerEventData& data) override { _down.OnNext(data); }
    void OnPointerUp(const PointerEventData& data) override { _up.OnNext(data); }
    void OnPointerClick(const PointerEventData& data) override { _click.OnNext(data); }
    void OnBeginDrag(const PointerEventData& data) override { _beginDrag.OnNext(data); }
    void OnDrag(const PointerEventData& data) override { _drag.OnNext(data); }
    void OnEndDrag(const PointerEventData& data) override { _endDrag.OnNext(data); }

protected:
    void OnDestroy() override
    {
        for (const auto* subject : {&_down, &_up, &_click, &_beginDrag, &_drag, &_endDrag})
        {
            subject->OnCompleted();
        }
    }

private:
    Subject<PointerEventData> _down;
    Subject<PointerEventData> _up;
    Subject<PointerEventData> _click;
    Subject<PointerEventData> _beginDrag;
    Subject<PointerEventData> _drag;
    Subject<PointerEventData> _endDrag;
};

} // namespace Engine
