#pragma once

#include "engine/Log/Log.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace Engine
{

template <typename T = void> class Task;

namespace detail
{

struct TaskPromiseBase
{
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    struct FinalAwaiter
    {
        bool await_ready() noexcept { return false; }
        template <typename P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) noexcept
        {
            auto next = self.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };

    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
    void RethrowIfFailed() const
    {
        if (error)
        {
            std::rethrow_exception(error);
        }
    }
};

template <typename T> struct TaskPromise : TaskPromiseBase
{
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    template <typename U> void return_value(U&& result) { value.emplace(std::forward<U>(result)); }
    T TakeResult()
    {
        RethrowIfFailed();
        return std::move(*value);
    }
};

template <> struct TaskPromise<void> : TaskPromiseBase
{
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
    void TakeResult() { RethrowIfFailed(); }
};

} // namespace detail

// A lazy asynchronous operation that completes with a value or an exception. Nothing runs
// until the task is awaited (or started with StartTask / Spawn); the awaiting coroutine
// resumes on the main thread, directly when the task completes. Move-only: destroying a
// task that has not finished destroys its coroutine frame and everything it holds
// (pending waits unregister, inner tasks are destroyed in turn).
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

    struct Awaiter
    {
        Handle handle;
        bool await_ready() const noexcept { return !handle || handle.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept
        {
            handle.promise().continuation = awaiting;
            return handle;
        }
        T await_resume()
        {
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
        if (_handle)
        {
            _handle.destroy();
            _handle = nullptr;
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
