#pragma once

namespace Engine
{

// Key and touch presses as game code sees them, for the current frame loop. The platform
// layer (the window backend, or a tool or test that simulates input) reports each control —
// a key or a touching finger, named by a number of the platform's choosing — as pressed or
// released. A press counts from the Input phase of the next frame: AnyKeyDown is true for
// that one frame. Main thread only.
class Input
{
public:
    // True in the frame in which some control went down.
    static bool AnyKeyDown();

    // Reports that the control went down; pressing a control that is held changes nothing.
    static void Press(int control);
    static void Release(int control);
};

} // namespace Engine
