#pragma once

#include "engine/Tasks/Task.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace Engine
{

namespace detail
{

// An eager coroutine that drives a task and reports its end. The report runs after the
// driver has suspended for the last time, so it may destroy the driver.
struct DriverCoroutine
{
    struct promise_type
    {
        std::function<void()> onFinished;

        DriverCoroutine get_return_object() noexcept
        {
            return DriverCoroutine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        struct FinalAwaiter
        {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> self) noexcept
            {
                auto report = std::move(self.promise().onFinished);
                if (report)
                {
                    report();
                }
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    std::coroutine_handle<promise_type> handle;
};

template <typename T> struct RunningState
{
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
    std::exception_ptr error;
    bool done = false;
    std::function<void()> onCompleted;
};

template <typename T> DriverCoroutine Drive(Task<T> task, std::shared_ptr<RunningState<T>> state)
{
    try
    {
        if constexpr (std::is_void_v<T>)
        {
            co_await std::move(task);
        }
        else
        {
            state->value.emplace(co_await std::move(task));
        }
    }
    catch (...)
    {
        state->error = std::current_exception();
    }
}

} // namespace detail

// A task started from ordinary code: it runs at once up to its first wait and is then
// continued by the frame loop. Owns the task: destroying an unfinished RunningTask destroys
// the task's frame. OnCompleted runs once on the main thread when the task ends.
template <typename T> class RunningTask
{
public:
    explicit RunningTask(Task<T> task) : _state(std::make_shared<detail::RunningState<T>>())
    {
        auto driver = detail::Drive<T>(std::move(task), _state);
        _driver = driver.handle;
        if (_driver.done())
        {
            Finish(_state);
        }
        else
        {
            std::weak_ptr<detail::RunningState<T>> weak = _state;
            _driver.promise().onFinished = [weak]
            {
                if (auto state = weak.lock())
                {
                    Finish(state);
                }
            };
        }
    }
    RunningTask(RunningTask&& other) noexcept
        : _state(std::move(other._state)), _driver(std::exchange(other._driver, nullptr))
    {
    }
    RunningTask& operator=(RunningTask&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            _state = std::move(other._state);
            _driver = std::exchange(other._driver, nullptr);
        }
        return *this;
    }
    RunningTask(const RunningTask&) = delete;
    RunningTask& operator=(const RunningTask&) = delete;
    ~RunningTask() { Reset(); }

    bool IsDone() const { return _state && _state->done; }
    bool IsFaulted() const { return IsDone() && _state->error; }
    std::exception_ptr Error() const { return _state ? _state->error : nullptr; }

    // The result; rethrows the task's exception. Only valid once IsDone().
    decltype(auto) Result() const
    {
        if (!IsDone())
        {
            throw std::logic_error("RunningTask: the task has not finished");
        }
        if (_state->error)
        {
            std::rethrow_exception(_state->error);
        }
        if constexpr (!std::is_void_v<T>)
        {
            return static_cast<T&>(*_state->value);
        }
    }

    void OnCompleted(std::function<void()> callback)
    {
        if (IsDone())
        {
            callback();
        }
        else
        {
            _state->onCompleted = std::move(callback);
        }
    }

private:
    static void Finish(const std::shared_ptr<detail::RunningState<T>>& state)
    {
        state->done = true;
        auto callback = std::move(state->onCompleted);
        if (callback)
        {
            callback();
        }
    }
    void Reset()
    {
        if (_driver)
        {
            _driver.destroy();
            _driver = nullptr;
        }
        _state.reset();
    }

    std::shared_ptr<detail::RunningState<T>> _state;
    std::coroutine_handle<detail::DriverCoroutine::promise_type> _driver;
};

template <typename T> RunningTask<T> StartTask(Task<T> task)
{
    return RunningTask<T>(std::move(task));
}

} // namespace Engine
