/*
 * Turns pointer and text calls into handler calls on components, keeping one record per pressed
 * pointer and the focused field in a state object fetched from the current frame loop. A down
 * hit-tests the draw list, finds the up, click and drag handlers and stores them; moves and ups
 * look that record up by pointer id, so without an earlier down they do nothing. Handlers can call
 * back into these functions, so the data they need is copied, or the record taken out of the map,
 * before they run.
 */
#include "engine/UI/EventSystem.h"

#include "engine/Core/FrameLoop.h"
#include "engine/Scenes/GameObject.h"
#include "engine/Scenes/Ref.h"
#include "engine/UI/DrawList.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/InputField.h"
#include "engine/UI/PointerHandlers.h"

#include <map>

namespace Engine
{

namespace
{
// What a down fixes for the whole press: the up and drag handlers stay the same even after the
// pointer has left them.
struct PressedPointer
{
    PointerEventData data;
    Ref<Component> upHandler;
    Ref<Component> clickHandler;
    Ref<Component> dragHandler;
    bool dragging = false;
};

struct EventState
{
    explicit EventState(FrameLoop&) {}
    // Ordered by id, which lets PrimaryPointerPosition take the first entry as the lowest id.
    std::map<int, PressedPointer> pointers;
    Ref<InputField> focused;
};

EventState& State()
{
    return FrameLoop::Current().Service<EventState>();
}

// The first active component handling H on the object or one of its parents.
template <typename H> std::shared_ptr<Component> FindHandler(std::shared_ptr<GameObject> object)
{
    // A disabled or inactive handler is passed over, so an enabled one higher up can still get the
    // event. An empty object yields null, so callers can pass a missed hit straight in.
    for (; object; object = object->Parent())
    {
        for (const auto& component : object->Components())
        {
            if (dynamic_cast<H*>(component.get()) && component->IsActiveAndEnabled())
            {
                return component;
            }
        }
    }
    return nullptr;
}

// The cast result is used unchecked, so H must be the interface the target was found with. A
// target that resolves to nothing is skipped.
template <typename H, typename Call> void Deliver(const Ref<Component>& target, Call call)
{
    if (auto component = target.Get())
    {
        call(*dynamic_cast<H*>(component.get()));
    }
}
} // namespace

std::shared_ptr<GameObject> EventSystem::RaycastAt(Vector2 position)
{
    const auto items = BuildDrawList();
    for (auto item = items.rbegin(); item != items.rend(); ++item)
    {
        // The kind is tested first because the later tests read item->graphic.
        if (item->kind != DrawItem::Kind::Graphic || !item->raycastable || !item->graphic->RaycastTarget())
        {
            continue;
        }
        // A point the masks cut off is no hit, and the search goes on to the graphics drawn below.
        if (item->rect.Contains(position) && (!item->clip || item->clip->Contains(position)))
        {
            return item->graphic->GameObject();
        }
    }
    return nullptr;
}

void EventSystem::PointerDown(int pointerId, Vector2 position)
{
    auto& pointers = State().pointers;
    // A second down for an id still pressed first finishes the old press, so its handlers get
    // their up and end drag.
    if (pointers.contains(pointerId))
    {
        PointerUp(pointerId, position);
    }
    PressedPointer pressed;
    pressed.data = PointerEventData{pointerId, position, {}, position};
    auto hit = RaycastAt(position);
    // The search climbs from the hit, so pressing a child of the focused field keeps the focus,
    // while hitting nothing drops it.
    if (auto focused = Focused(); focused && FindHandler<InputField>(hit) != focused)
    {
        SetFocus(nullptr);
    }
    pressed.upHandler = FindHandler<IPointerUpHandler>(hit);
    pressed.clickHandler = FindHandler<IPointerClickHandler>(hit);
    pressed.dragHandler = FindHandler<IDragHandler>(hit);
    // Copied before the record is moved away. The record is stored before the handler runs, so a
    // PointerUp called from OnPointerDown finds it.
    const auto data = pressed.data;
    pointers.insert_or_assign(pointerId, std::move(pressed));
    Deliver<IPointerDownHandler>(FindHandler<IPointerDownHandler>(hit),
                                 [&](IPointerDownHandler& handler) { handler.OnPointerDown(data); });
}

void EventSystem::PointerMove(int pointerId, Vector2 position)
{
    auto& pointers = State().pointers;
    auto found = pointers.find(pointerId);
    if (found == pointers.end())
    {
        return;
    }
    auto& pressed = found->second;
    // Must come before the position is overwritten: going from (50, 50) to (56, 50) gives (6, 0).
    pressed.data.delta = position - pressed.data.position;
    pressed.data.position = position;
    const auto data = pressed.data;
    const auto target = pressed.dragHandler;
    if (!pressed.dragging)
    {
        // Measured from the press point, not summed over moves: a press at (50, 50) moved to (56,
        // 50) and then (61, 50) is 6 and then 11 away, so the second move starts the drag, with a
        // delta of only 5.
        if (Vector2::Distance(position, pressed.data.pressPosition) < DragThreshold || !target)
        {
            return;
        }
        pressed.dragging = true;
        // A drag taken by another component cancels the click, as for a button inside a scrolling
        // list; a component handling both keeps it.
        if (auto click = pressed.clickHandler.Get(); click && click != target.Get())
        {
            pressed.clickHandler.Reset();
        }
        // The same move goes on to OnDrag below, so a begin is followed at once by a first drag.
        Deliver<IBeginDragHandler>(FindHandler<IBeginDragHandler>(target ? target->GameObject() : nullptr),
                                   [&](IBeginDragHandler& handler) { handler.OnBeginDrag(data); });
    }
    Deliver<IDragHandler>(target, [&](IDragHandler& handler) { handler.OnDrag(data); });
}

void EventSystem::PointerUp(int pointerId, Vector2 position)
{
    auto& pointers = State().pointers;
    auto found = pointers.find(pointerId);
    if (found == pointers.end())
    {
        return;
    }
    // Removed before any handler runs, so handlers see the pointer as released and may press the
    // same id again.
    auto pressed = std::move(found->second);
    pointers.erase(found);
    pressed.data.delta = position - pressed.data.position;
    pressed.data.position = position;
    const auto data = pressed.data;
    Deliver<IPointerUpHandler>(pressed.upHandler,
                               [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
    // The hit test runs again after the up handler, so changes made there, such as hiding the
    // object, decide whether the click still lands.
    if (auto click = pressed.clickHandler.Get();
        click && FindHandler<IPointerClickHandler>(RaycastAt(position)) == click)
    {
        Deliver<IPointerClickHandler>(pressed.clickHandler,
                                      [&](IPointerClickHandler& handler) { handler.OnPointerClick(data); });
    }
    if (pressed.dragging)
    {
        auto target = pressed.dragHandler.Get();
        Deliver<IEndDragHandler>(FindHandler<IEndDragHandler>(target ? target->GameObject() : nullptr),
                                 [&](IEndDragHandler& handler) { handler.OnEndDrag(data); });
    }
}

void EventSystem::Scroll(Vector2 position, Vector2 delta)
{
    const PointerEventData data{0, position, delta, position};
    Deliver<IScrollHandler>(FindHandler<IScrollHandler>(RaycastAt(position)),
                            [&](IScrollHandler& handler) { handler.OnScroll(data); });
}

void EventSystem::TextInput(std::string_view utf8)
{
    if (auto field = Focused(); field && field->IsActiveAndEnabled() && field->Interactable())
    {
        field->Insert(utf8);
    }
}

void EventSystem::DeleteBackward()
{
    if (auto field = Focused(); field && field->IsActiveAndEnabled() && field->Interactable())
    {
        field->DeleteBackward();
    }
}

void EventSystem::SetFocus(const std::shared_ptr<InputField>& field)
{
    auto& focused = State().focused;
    auto previous = focused.Get();
    if (previous == field)
    {
        return;
    }
    // Stored before either field is told, so Focused() called inside OnDeselect already gives the
    // new field.
    focused = field;
    if (previous)
    {
        previous->OnDeselect();
    }
    if (field)
    {
        field->OnSelect();
    }
}

std::shared_ptr<InputField> EventSystem::Focused()
{
    return State().focused.Get();
}

std::optional<Vector2> EventSystem::PrimaryPointerPosition()
{
    const auto& pointers = State().pointers;
    if (pointers.empty())
    {
        return std::nullopt;
    }
    return pointers.begin()->second.data.position;
}

} // namespace Engine
