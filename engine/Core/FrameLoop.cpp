/*
 * Runs the game in frames and owns what lives as long as the loop: hooks, waiters, posted actions,
 * detached coroutines and services. RunFrame is the single step that RunFrames, RunUntil and
 * RealTimeDriver repeat. The driver adds real time to it, measuring the delta and waiting out the
 * rest of each frame. One loop can exist at a time, reachable through _current from construction
 * to the end of destruction.
 */
#include "engine/Core/FrameLoop.h"

#include "engine/Core/detail/GuardedCall.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace Engine
{

FrameLoop::FrameLoop()
{
    if (_current)
    {
        throw std::logic_error("FrameLoop: another frame loop is already running");
    }
    _current = this;
}

// Ending hooks run while everything still exists, and services go last, from the back of the list.
// _current is cleared at the very end so that code run during teardown can still reach the loop.
FrameLoop::~FrameLoop()
{
    _endingHooks.Run();
    // Detached coroutines go next: destroying them unregisters their waiters and hooks.
    while (!_detached.empty())
    {
        // The handle leaves the set before it is destroyed, and begin() is read afresh each turn,
        // so the loop tolerates changes to the set made by the destruction.
        auto address = *_detached.begin();
        _detached.erase(_detached.begin());
        std::coroutine_handle<>::from_address(address).destroy();
    }
    _posted.clear();
    while (!_services.empty())
    {
        _services.pop_back();
    }
    _current = nullptr;
}

void FrameLoop::ThrowNoCurrent()
{
    throw std::logic_error("FrameLoop: no frame loop is running");
}

HookList& FrameLoop::Hooks(FramePhase phase)
{
    return _hooks[static_cast<int>(phase)];
}

void FrameLoop::Post(std::function<void()> action)
{
    _posted.push_back(std::move(action));
}

void FrameLoop::RunFrame(float deltaTime)
{
    if (_inFrame)
    {
        throw std::logic_error("FrameLoop: RunFrame was called from inside a frame");
    }
    // Resets the flag on scope exit, so an exception does not leave the loop refusing further
    // frames.
    struct InFrame
    {
        bool& flag;
        explicit InFrame(bool& f) : flag(f) { flag = true; }
        ~InFrame() { flag = false; }
    } inFrame(_inFrame);
    _time.Advance(deltaTime);
    _waiters.BeginFrame();
    Hooks(FramePhase::Input).Run();
    Hooks(FramePhase::Update).Run();
    _waiters.Poll();
    // Takes the list away before running it: an action posted by one of these waits for the next
    // frame, and the vector being iterated cannot grow.
    auto posted = std::move(_posted);
    _posted.clear();
    for (auto& action : posted)
    {
        detail::GuardedCall(action);
    }
    Hooks(FramePhase::LateUpdate).Run();
    Hooks(FramePhase::SceneChange).Run();
    Hooks(FramePhase::Draw).Run();
}

void FrameLoop::RunFrames(int count, float deltaTime)
{
    for (int i = 0; i < count; ++i)
    {
        RunFrame(deltaTime);
    }
}

// Checks before each frame and once after the last, so a limit of 3 allows 3 frames and 4 checks,
// and a limit of 0 checks once without running a frame.
bool FrameLoop::RunUntil(const std::function<bool()>& predicate, int frameLimit, float deltaTime)
{
    for (int i = 0; i < frameLimit; ++i)
    {
        if (predicate())
        {
            return true;
        }
        RunFrame(deltaTime);
    }
    return predicate();
}

void FrameLoop::AdoptDetached(std::coroutine_handle<> handle)
{
    _detached.insert(handle.address());
}

void FrameLoop::ReleaseDetached(std::coroutine_handle<> handle)
{
    _detached.erase(handle.address());
}

void* FrameLoop::FindService(std::type_index type) const
{
    for (const auto& [serviceType, service] : _services)
    {
        if (serviceType == type)
        {
            return service.get();
        }
    }
    return nullptr;
}

void FrameLoop::SetIdleWait(std::function<void(double)> wait)
{
    _idleWait = std::move(wait);
}

void FrameLoop::IdleWait(double seconds)
{
    if (seconds <= 0)
    {
        return;
    }
    if (_idleWait)
    {
        _idleWait(seconds);
    }
    else
    {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
}

RealTimeDriver::RealTimeDriver(FrameLoop& loop, double framesPerSecond)
    : _loop(loop), _frameSeconds(1.0 / framesPerSecond)
{
}

void RealTimeDriver::Run(const std::function<bool()>& keepRunning)
{
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!_loop.IsQuitRequested() && (!keepRunning || keepRunning()))
    {
        // Measured from frame start to frame start, so the delta includes the previous idle wait.
        auto now = Clock::now();
        auto delta = std::chrono::duration<double>(now - last).count();
        last = now;
        // A long stall (a debugger, a blocking call) must not jump timers by seconds at once.
        _loop.RunFrame(static_cast<float>(delta > 0.25 ? 0.25 : delta));
        // Asked again so that a stop takes effect without a last idle wait; keepRunning can thus
        // be called twice per frame.
        if (_loop.IsQuitRequested() || (keepRunning && !keepRunning()))
        {
            break;
        }
        auto spent = std::chrono::duration<double>(Clock::now() - now).count();
        // At 50 frames per second a frame has 0.020 s: after 0.005 s of work it waits 0.015 s, and
        // after 0.030 s the value is negative and IdleWait returns at once.
        _loop.IdleWait(_frameSeconds - spent);
    }
}

} // namespace Engine
