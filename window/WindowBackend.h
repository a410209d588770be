#pragma once

#include "engine/Assets/Texture2D.h"
#include "engine/Math/Vector2.h"

#include <memory>
#include <string>

namespace Engine
{

// The SDL2 window of a program, for the current frame loop: in the Input phase it turns SDL's
// events into the engine's (mouse and touch into EventSystem pointer events, typed text and
// backspace into the focused input field, closing the window into a quit request, minimising
// into a pause), in the Draw phase it paints the draw
// list of the loaded scenes (the screen's size, scaled to the window) and presents it — only
// when the list would paint something else than the window shows (an animation, a changed
// text, input that changed the screen) or the window was uncovered, so an idle screen costs
// no painting — and it
// sends the software mixer's output to the audio device when there is one. Main thread only.
class WindowBackend
{
public:
    // True when SDL can open a window here (a display is reachable).
    static bool IsDisplayAvailable();

    // Opens the window at the screen's size times the scale. Throws std::runtime_error when no
    // window can be opened.
    explicit WindowBackend(const std::string& title, float windowScale = 0.4f);
    ~WindowBackend();
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    // The picture the window showed in the last frame drawn, at the window's size; empty
    // before the first frame.
    std::shared_ptr<Texture2D> LastFrame() const;
    // How many frames were painted; frames that would have painted the same picture are not.
    long PaintedFrameCount() const;
    // Keep a copy of every frame drawn from now on (for LastFrame).
    void KeepFrames(bool keep);

    enum class MouseAction
    {
        Press,
        Move,
        Release,
    };
    // Queues what a person's left mouse button or typing would make, at a position in screen
    // pixels from the bottom left: the events go through SDL's queue, are scaled to the
    // window as SDL scales real ones, and arrive in the next Input phase (for scripted play).
    void PushMouse(MouseAction action, Vector2 screenPosition);
    void PushText(const std::string& utf8);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Engine
