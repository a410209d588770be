#pragma once

#include "engine/Streams/Disposable.h"
#include "engine/Core/HookList.h"
#include "engine/Core/Time.h"
#include "engine/Tasks/WaitList.h"

#include <coroutine>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Engine
{

// The phases of one frame, in the order they run.
enum class FramePhase
{
    Input,       // pointer and key events
    Update,      // component updates, per-frame stream subscriptions, web-request pumping
    LateUpdate,  // component late updates
    SceneChange, // scene loads and unloads take effect, deferred destroys run
    Draw,        // the window backend draws
};

// Runs frames on the main thread. One frame is:
//   1. the clock advances (Time);
//   2. Input hooks;
//   3. Update hooks, in the order they were added;
//   4. waiting tasks and routines whose condition holds are resumed (frames, delays on scaled
//      time, conditions, cancellations), each at most once per frame;
//   5. actions posted with Post;
//   6. LateUpdate hooks;
//   7. SceneChange hooks: the only point of the frame where scenes load, unload and
//      destroyed objects go away;
//   8. Draw hooks.
// Every callback of the frame runs guarded: an exception a hook, a posted action or a
// resumed coroutine throws is logged with Log::Exception and the rest of the frame runs; an
// exception from a waiter's condition is thrown into the coroutine that waits on it.
// Exactly one loop is current per process at a time; it is created by the program or test
// and everything that needs frame time finds it through Current().
class FrameLoop
{
public:
    static constexpr float DefaultDeltaTime = 1.0f / 60.0f;

    FrameLoop();
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    static FrameLoop& Current()
    {
        if (!_current) [[unlikely]]
        {
            ThrowNoCurrent();
        }
        return *_current;
    }
    static bool HasCurrent() { return _current != nullptr; }

    // Fixed-step driving, for tests and tools. A frame runs one at a time: RunFrame called
    // from inside a frame (a hook, a resumed coroutine) throws std::logic_error.
    void RunFrame(float deltaTime = DefaultDeltaTime);
    void RunFrames(int count, float deltaTime = DefaultDeltaTime);
    // Runs frames until the predicate holds (checked before every frame) or frameLimit frames
    // have run; true when the predicate held.
    bool RunUntil(const std::function<bool()>& predicate, int frameLimit, float deltaTime = DefaultDeltaTime);

    template <typename F> Disposable AddHook(FramePhase phase, F&& callback)
    {
        return Hooks(phase).Add(std::forward<F>(callback));
    }
    // Runs the callback when the loop ends, before anything else goes (in the order added),
    // while detached coroutines, services and hooks still work. The scenes unload here.
    template <typename F> Disposable AddEndingHook(F&& callback)
    {
        return _endingHooks.Add(std::forward<F>(callback));
    }
    // Runs the action in step 5 of this frame when posted before it, else of the next.
    void Post(std::function<void()> action);

    TimeState& Clock() { return _time; }
    const TimeState& Clock() const { return _time; }
    WaitList& Waiters() { return _waiters; }

    // Detached coroutines (spawned tasks, started routines without another owner) that the
    // loop destroys when it ends, so nothing they hold outlives the loop.
    void AdoptDetached(std::coroutine_handle<> handle);
    void ReleaseDetached(std::coroutine_handle<> handle);
    std::size_t DetachedCount() const { return _detached.size(); }

    // Per-loop services: at most one object of each type, made on first use from the loop
    // (T(FrameLoop&)) and destroyed when the loop ends, newest first, after the detached
    // coroutines, so those can still use them while they are torn down.
    template <typename T> T& Service()
    {
        if (auto* existing = FindService(typeid(T)))
        {
            return *static_cast<T*>(existing);
        }
        auto service = std::make_shared<T>(*this);
        T& result = *service;
        _services.emplace_back(typeid(T), std::move(service));
        return result;
    }

    // How the real-time driver waits for the next frame: a function given the longest wait
    // in seconds. The web layer installs one that wakes early when a socket is ready.
    void SetIdleWait(std::function<void(double)> wait);
    void IdleWait(double seconds);

    void RequestQuit() { _quitRequested = true; }
    bool IsQuitRequested() const { return _quitRequested; }

private:
    [[noreturn]] static void ThrowNoCurrent();
    HookList& Hooks(FramePhase phase);

    static inline FrameLoop* _current = nullptr;

    void* FindService(std::type_index type) const;

    TimeState _time;
    HookList _hooks[5];
    HookList _endingHooks;
    WaitList _waiters;
    std::vector<std::function<void()>> _posted;
    std::unordered_set<void*> _detached;
    std::function<void(double)> _idleWait;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> _services;
    bool _quitRequested = false;
    bool _inFrame = false;
};

// Runs a loop in real time at a target rate until quit is requested or keepRunning says no.
class RealTimeDriver
{
public:
    RealTimeDriver(FrameLoop& loop, double framesPerSecond = 60.0);
    void Run(const std::function<bool()>& keepRunning = {});

private:
    FrameLoop& _loop;
    double _frameSeconds;
};

} // namespace Engine
