/*
 * Keeps the held controls of a frame loop in a loop service and turns presses into a flag that
 * lasts one frame. Press raises a pending flag, and the Input hook moves it into the flag
 * AnyKeyDown reads. A press released before that hook runs still counts.
 */
#include "engine/Core/Input.h"

#include "engine/Core/FrameLoop.h"

#include <set>

namespace Engine
{

namespace
{
// The controls of one frame loop; presses are latched into the frame at its Input phase.
class InputState
{
public:
    explicit InputState(FrameLoop& loop)
        : _hook(loop.AddHook(FramePhase::Input,
                             [this]
                             {
                                 _downThisFrame = _pressedSinceLastFrame;
                                 _pressedSinceLastFrame = false;
                             }))
    {
    }
    // The hook captures this, so it ends before the fields it writes.
    ~InputState() { _hook.Dispose(); }

    bool AnyKeyDown() const { return _downThisFrame; }
    void Press(int control)
    {
        // insert reports false for a control already held, so key repeats raise no new press.
        if (_held.insert(control).second)
        {
            _pressedSinceLastFrame = true;
        }
    }
    void Release(int control) { _held.erase(control); }

private:
    std::set<int> _held;
    bool _pressedSinceLastFrame = false;
    bool _downThisFrame = false;
    Disposable _hook;
};

InputState& State()
{
    return FrameLoop::Current().Service<InputState>();
}
} // namespace

bool Input::AnyKeyDown()
{
    return State().AnyKeyDown();
}

void Input::Press(int control)
{
    State().Press(control);
}

void Input::Release(int control)
{
    State().Release(control);
}

} // namespace Engine
