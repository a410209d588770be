#pragma once

#include "engine/Log/Log.h"
#include "engine/Tasks/OperationCanceledException.h"
#include "engine/Tasks/detail/TrackedAwait.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace Engine
{

template <typename T = void> class Task;

namespace detail
{

struct TaskPromiseBase;

// The one coroutine awaiting a task, as the task sees it. The registration ends with
// whichever of the two goes first: a destroyed awaiter is never resumed, and an awaiter
// whose task is destroyed is resumed with OperationCanceledException.
struct TaskAwaitRegistration
{
    TaskPromiseBase* promise = nullptr;
    bool abandoned = false;

    TaskAwaitRegistration() = default;
    TaskAwaitRegistration(const TaskAwaitRegistration&) = delete;
    TaskAwaitRegistration& operator=(const TaskAwaitRegistration&) = delete;
    ~TaskAwaitRegistration() { Unregister(); }
    inline void Unregister();
};

struct TaskPromiseBase : ExecutionState
{
    std::coroutine_handle<> continuation;
    TaskAwaitRegistration* awaiter = nullptr;
    bool started = false;
    std::exception_ptr error;

    struct FinalAwaiter
    {
        bool await_ready() noexcept { return false; }
        template <typename P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) noexcept
        {
            auto& promise = self.promise();
            promise.executing = false;
            if (promise.orphaned)
            {
                return promise.DestroyOrphaned(self);
            }
            auto next = std::exchange(promise.continuation, nullptr);
            if (promise.awaiter)
            {
                promise.awaiter->promise = nullptr;
                promise.awaiter = nullptr;
            }
            return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };

    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
    template <typename A> auto await_transform(A&& awaitable)
    {
        return Track(std::forward<A>(awaitable), this);
    }

    // Ends the registration of the awaiter, if any, because the task goes away; returns the
    // coroutine to resume with the cancellation.
    std::coroutine_handle<> Abandon()
    {
        if (!awaiter)
        {
            return nullptr;
        }
        awaiter->abandoned = true;
        awaiter->promise = nullptr;
        awaiter = nullptr;
        return std::exchange(continuation, nullptr);
    }
    // The task was destroyed while its step ran and that step has now suspended: the frame
    // goes, then the awaiter resumes with the cancellation.
    std::coroutine_handle<> DestroyOrphaned(std::coroutine_handle<> self) noexcept
    {
        auto abandoned = Abandon();
        self.destroy();
        return abandoned ? abandoned : std::noop_coroutine();
    }
    // The outcome is handed out once: a second co_await of a completed task is refused.
    void TakeOutcome()
    {
        if (outcomeTaken)
        {
            throw std::logic_error("Task: the task's result was already taken by an earlier co_await");
        }
        outcomeTaken = true;
        if (error)
        {
            std::rethrow_exception(error);
        }
    }
    bool outcomeTaken = false;
};

void TaskAwaitRegistration::Unregister()
{
    if (promise)
    {
        promise->continuation = nullptr;
        promise->awaiter = nullptr;
        promise = nullptr;
    }
}

template <typename T> struct TaskPromise : TaskPromiseBase
{
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    template <typename U> void return_value(U&& result) { value.emplace(std::forward<U>(result)); }
    T TakeResult()
    {
        TakeOutcome();
        return std::move(*value);
    }
};

template <> struct TaskPromise<void> : TaskPromiseBase
{
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
    void TakeResult() { TakeOutcome(); }
};

} // namespace detail

// A lazy asynchronous operation that completes with a value or an exception. Nothing runs
// until the task is awaited (or started with StartTask / Spawn); the awaiting coroutine
// resumes on the main thread, directly when the task completes. Move-only: destroying a
// task that has not finished destroys its coroutine frame and everything it holds
// (pending waits unregister, inner tasks are destroyed in turn); when that happens from
// inside the task's own step, the frame goes away at its next suspension instead.
//
// One coroutine at a time awaits a task: a second co_await while the first waits, or after
// the first has taken the result, throws std::logic_error. An awaiter that is destroyed
// first leaves the task running unawaited (a later co_await picks it up); a task destroyed
// while awaited (its owner let go of it) resumes its awaiter with OperationCanceledException.
template <typename T> class [[nodiscard]] Task
{
public:
    using promise_type = detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;
    using ValueType = T;

    Task() = default;
    explicit Task(Handle handle) : _handle(handle) {}
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Task& operator=(Task&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            _handle = std::exchange(other._handle, nullptr);
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool IsValid() const { return static_cast<bool>(_handle); }
    bool IsCompleted() const { return _handle && _handle.done(); }

    struct Awaiter : detail::TaskAwaitRegistration
    {
        Handle handle;

        explicit Awaiter(Handle awaited) : handle(awaited) {}
        bool await_ready() const noexcept { return !handle || handle.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting)
        {
            auto& awaited = handle.promise();
            if (awaited.awaiter)
            {
                throw std::logic_error("Task: the task is already awaited by another coroutine");
            }
            awaited.continuation = awaiting;
            awaited.awaiter = this;
            promise = &awaited;
            if (awaited.started)
            {
                return std::noop_coroutine();
            }
            awaited.started = true;
            awaited.executing = true;
            return handle;
        }
        T await_resume()
        {
            if (abandoned)
            {
                throw OperationCanceledException();
            }
            if (!handle)
            {
                throw std::logic_error("Task: awaiting an empty task");
            }
            return handle.promise().TakeResult();
        }
    };
    Awaiter operator co_await() & noexcept { return Awaiter{_handle}; }
    Awaiter operator co_await() && noexcept { return Awaiter{_handle}; }

private:
    void Reset()
    {
        if (!_handle)
        {
            return;
        }
        auto handle = std::exchange(_handle, nullptr);
        auto& promise = handle.promise();
        if (promise.executing)
        {
            // The awaiter is resumed once the step has suspended (DestroyOrphaned).
            promise.orphaned = true;
            return;
        }
        auto abandoned = promise.Abandon();
        handle.destroy();
        if (abandoned)
        {
            abandoned.resume();
        }
    }
    Handle _handle;
};

namespace detail
{
template <typename T> Task<T> TaskPromise<T>::get_return_object() noexcept
{
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() noexcept
{
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}
} // namespace detail

template <typename T> Task<T> FromResult(T value)
{
    co_return value;
}

inline Task<void> CompletedTask()
{
    co_return;
}

template <typename T = void> Task<T> FromException(std::exception_ptr error)
{
    std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
    {
        co_return T{};
    }
}

} // namespace Engine
