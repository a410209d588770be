#pragma once

#include "engine/Log/Log.h"

#include <coroutine>
#include <exception>
#include <type_traits>
#include <utility>

namespace Engine
{

// A step routine: a coroutine that its owner starts and that the frame loop advances. It
// may co_await NextFrame, Delay, WaitUntil, a Task (its result is the co_await's value) or
// another Routine (which runs to its end first). A routine belongs to its owner (a
// component, a subscription): destroying the Routine object stops it, also from inside the
// routine's own step — the frame then goes away at its next suspension. An exception that
// escapes a routine ends it; a started top-level routine logs it, a nested one passes it to
// the routine that awaited it.
class [[nodiscard]] Routine
{
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Tracks whether the routine is executing, so that a Stop from inside it is deferred.
    template <typename Inner> struct Tracked
    {
        Inner inner;
        promise_type* promise;

        bool await_ready() { return inner.await_ready(); }
        template <typename H> auto await_suspend(H handle)
        {
            promise->executing = false;
            if (promise->orphaned)
            {
                // Stopped during the last step: nothing resumes this frame any more.
                handle.destroy();
                if constexpr (std::is_same_v<decltype(inner.await_suspend(handle)), bool>)
                {
                    return true;
                }
                else if constexpr (std::is_void_v<decltype(inner.await_suspend(handle))>)
                {
                    return;
                }
                else
                {
                    return static_cast<std::coroutine_handle<>>(std::noop_coroutine());
                }
            }
            return inner.await_suspend(handle);
        }
        decltype(auto) await_resume()
        {
            promise->executing = true;
            return inner.await_resume();
        }
    };

    struct promise_type
    {
        std::coroutine_handle<> continuation;
        std::exception_ptr error;
        bool executing = false;
        bool orphaned = false;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }

        struct FinalAwaiter
        {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle self) noexcept
            {
                auto& promise = self.promise();
                promise.executing = false;
                auto next = promise.continuation;
                if (promise.orphaned)
                {
                    // Its owner is gone, and so is any routine that awaited it.
                    self.destroy();
                    return std::noop_coroutine();
                }
                if (!next && promise.error)
                {
                    Log::Exception(promise.error);
                }
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        template <typename A> auto await_transform(A&& awaitable)
        {
            if constexpr (requires { std::forward<A>(awaitable).operator co_await(); })
            {
                using Inner = decltype(std::forward<A>(awaitable).operator co_await());
                return Tracked<Inner>{std::forward<A>(awaitable).operator co_await(), this};
            }
            else
            {
                return Tracked<A&&>{std::forward<A>(awaitable), this};
            }
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept
        : _handle(std::exchange(other._handle, nullptr)), _started(std::exchange(other._started, false))
    {
    }
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other)
        {
            Stop();
            _handle = std::exchange(other._handle, nullptr);
            _started = std::exchange(other._started, false);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Stop(); }

    // Runs the routine up to its first wait. Starting twice does nothing.
    void Start()
    {
        if (_handle && !_started)
        {
            _started = true;
            _handle.promise().executing = true;
            _handle.resume();
        }
    }
    bool IsValid() const { return static_cast<bool>(_handle); }
    bool IsStarted() const { return _started; }
    bool IsDone() const { return !_handle || _handle.done(); }
    bool IsRunning() const { return _started && !IsDone(); }

    // Ends the routine and releases its frame (at once, or at its next suspension when the
    // routine is executing right now).
    void Stop()
    {
        if (!_handle)
        {
            return;
        }
        auto handle = std::exchange(_handle, nullptr);
        if (handle.promise().executing)
        {
            handle.promise().orphaned = true;
        }
        else
        {
            handle.destroy();
        }
    }

    // Awaiting a routine from another routine or a task runs it to its end.
    struct Awaiter
    {
        Routine& routine;
        bool await_ready() const noexcept { return routine.IsDone(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept
        {
            auto handle = routine._handle;
            handle.promise().continuation = awaiting;
            if (routine._started)
            {
                // Already running on its own: resume the awaiting one when it ends.
                return std::noop_coroutine();
            }
            routine._started = true;
            handle.promise().executing = true;
            return handle;
        }
        void await_resume() const
        {
            if (routine._handle && routine._handle.promise().error)
            {
                std::rethrow_exception(routine._handle.promise().error);
            }
        }
    };
    Awaiter operator co_await() & noexcept { return Awaiter{*this}; }
    Awaiter operator co_await() && noexcept { return Awaiter{*this}; }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
    bool _started = false;
};

} // namespace Engine
