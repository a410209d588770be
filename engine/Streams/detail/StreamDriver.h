#pragma once

#include "engine/Streams/Disposable.h"

#include <coroutine>
#include <memory>

namespace Engine::detail
{

// The coroutine that serves one subscription of a stream made from a routine or a task. It
// owns what it runs (the routine, the task) and belongs to no object: the frame loop adopts
// it, it frees itself when it ends, the subscription's Disposable destroys it earlier, and
// the loop destroys it if it still runs when the loop ends. It starts on Start and must call
// co_await StreamDriver::Detach{} before it calls out to an observer, so that a subscriber
// disposing from inside that callback does not destroy the frame that is running it.
class [[nodiscard]] StreamDriver
{
public:
    // Where the Disposable finds the coroutine; empty once it has ended or detached.
    struct Link
    {
        std::coroutine_handle<> handle;
    };

    struct promise_type
    {
        std::shared_ptr<Link> link = std::make_shared<Link>();

        promise_type() = default;
        ~promise_type();
        StreamDriver get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // What escapes is a subscriber's exception; the frame loop is the emitter: log it.
        void unhandled_exception() noexcept;
    };

    // From here on, disposing the subscription no longer destroys this coroutine.
    struct Detach
    {
        bool await_ready() const noexcept { return false; }
        bool await_suspend(std::coroutine_handle<promise_type> handle) const noexcept
        {
            handle.promise().link->handle = nullptr;
            return false;
        }
        void await_resume() const noexcept {}
    };

    StreamDriver(StreamDriver&& other) noexcept;
    StreamDriver(const StreamDriver&) = delete;
    StreamDriver& operator=(const StreamDriver&) = delete;
    StreamDriver& operator=(StreamDriver&&) = delete;
    ~StreamDriver();

    // Runs the coroutine up to its first wait; the Disposable destroys it if it is still
    // attached then.
    Disposable Start() &&;

private:
    explicit StreamDriver(std::coroutine_handle<promise_type> handle) : _handle(handle) {}
    std::coroutine_handle<promise_type> _handle;
};

} // namespace Engine::detail
