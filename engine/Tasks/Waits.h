#pragma once

#include "engine/Core/FrameLoop.h"
#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/WaitList.h"

#include <functional>

namespace Engine
{

// Awaitables for tasks and routines, resumed by the frame loop (step 4 of the frame):
// NextFrame on the next frame without being asked, the others once polled ready (each is
// asked once per frame). With a token, a wait that is cancelled ends on the next poll and
// throws OperationCanceledException from the co_await; a token cancelled beforehand throws
// at once.

// Resumes on the next frame.
class NextFrame : public WaitRegistration
{
public:
    NextFrame() = default;
    bool await_ready() const noexcept { return false; }
    [[gnu::always_inline]] inline void await_suspend(std::coroutine_handle<> handle)
    {
        RegisterForNextFrame(handle, FrameLoop::Current().Waiters());
    }
    void await_resume() const noexcept {}
};

// Resumes once the given seconds of scaled frame time have passed (paused by time scale 0).
class Delay : public Waiter
{
public:
    explicit Delay(double seconds, CancellationToken token = {});
    bool await_ready() const;
    void await_suspend(std::coroutine_handle<> handle);
    void await_resume() const;
    bool IsReady() override;

private:
    double _seconds;
    double _due = 0;
    CancellationToken _token;
};

// Resumes once the condition holds; checked at once, then once per frame.
class WaitUntil : public Waiter
{
public:
    explicit WaitUntil(std::function<bool()> condition, CancellationToken token = {});
    bool await_ready();
    void await_suspend(std::coroutine_handle<> handle);
    void await_resume() const;
    bool IsReady() override;

private:
    std::function<bool()> _condition;
    CancellationToken _token;
};

} // namespace Engine
