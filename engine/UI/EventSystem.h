#pragma once

#include "engine/Math/Vector2.h"

#include <memory>
#include <optional>
#include <string_view>

namespace Engine
{

class GameObject;
class InputField;

// Routes pointer input of the current frame loop to the UI. The platform layer (the window
// backend's mouse and touch events) or a test reports each pointer's down, moves and up in
// screen pixels from the bottom left; the event goes to the topmost graphic under the
// pointer that catches pointer events on a canvas with a GraphicRaycaster (hit-tested on the
// draw list from its end), and from it up through its parents to the first component
// handling that event (PointerHandlers.h):
//   down   pointer down, to the object hit;
//   drag   once the pointer has moved DragThreshold pixels from where it went down: begin
//          drag, then a drag for every move, then end drag at the up, all to the drag
//          handler found at the down;
//   up     pointer up, to the up handler found at the down;
//   click  at the up, when the click handler found at the down is the one under the pointer
//          and no drag went to another object;
//   scroll a mouse wheel turn, to the scroll handler under the mouse.
// Text goes to the focused input field: a click on a field focuses it, a pointer down anywhere
// else takes the focus away, and the platform's typed text (TextInput, UTF-8) and backspace
// (DeleteBackward) reach the focused field while it is active and interactable.
// Delivery happens inside the call, on the main thread.
class EventSystem
{
public:
    static constexpr float DragThreshold = 10;

    static void PointerDown(int pointerId, Vector2 position);
    static void PointerMove(int pointerId, Vector2 position);
    static void PointerUp(int pointerId, Vector2 position);
    // The mouse wheel turned by delta notches with the mouse at the position.
    static void Scroll(Vector2 position, Vector2 delta);

    // Where the pressed pointer of the lowest id is; empty when none is pressed.
    static std::optional<Vector2> PrimaryPointerPosition();
    // The object of the topmost graphic catching pointer events at the position, or empty.
    static std::shared_ptr<GameObject> RaycastAt(Vector2 position);

    static void TextInput(std::string_view utf8);
    static void DeleteBackward();
    // Moves the focus (empty: none), telling the field that loses it and the one that gets it.
    static void SetFocus(const std::shared_ptr<InputField>& field);
    // The focused field, or empty.
    static std::shared_ptr<InputField> Focused();
};

} // namespace Engine
