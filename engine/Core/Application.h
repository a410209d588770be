#pragma once

#include "engine/Streams/Disposable.h"

#include <functional>

namespace Engine
{

// The application's life as game code sees it, for the current frame loop. Handlers run on
// the main thread: components first (OnApplicationPause / OnApplicationQuit of every active
// and enabled component, in wake order), then the listeners in the order added.
class Application
{
public:
    // Asks the frame loop to stop after this frame. The quit handlers run once, in the
    // SceneChange phase of that frame (or when the loop ends, for a request made later in
    // the frame), before any object is torn down.
    static void Quit();

    // Called by the platform layer when the application goes to the background (true) or
    // comes back (false); handlers run only when the state changes.
    static void SetPaused(bool paused);
    static bool IsPaused();

    static Disposable AddPauseListener(std::function<void(bool paused)> listener);
    static Disposable AddQuitListener(std::function<void()> listener);
};

} // namespace Engine
