#pragma once

#include "engine/Tasks/Cancellation.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Log/Log.h"
#include "engine/Tasks/Task.h"

namespace Engine
{

namespace detail
{

// A self-owning coroutine adopted by the frame loop: it frees itself when done, and the
// loop destroys it if it is still waiting when the loop ends.
struct DetachedCoroutine
{
    struct promise_type
    {
        std::coroutine_handle<promise_type> Self()
        {
            return std::coroutine_handle<promise_type>::from_promise(*this);
        }
        promise_type() = default;
        ~promise_type()
        {
            if (FrameLoop::HasCurrent())
            {
                FrameLoop::Current().ReleaseDetached(Self());
            }
        }
        DetachedCoroutine get_return_object()
        {
            FrameLoop::Current().AdoptDetached(Self());
            return {};
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
};

template <typename T> DetachedCoroutine RunDetached(Task<T> task)
{
    try
    {
        co_await std::move(task);
    }
    catch (const OperationCanceledException&)
    {
        // A cancelled fire-and-forget task ended as asked; nothing to report.
    }
    catch (...)
    {
        Log::Exception(std::current_exception());
    }
}

} // namespace detail

// Starts a task without an owner. It runs at once to its first wait; an exception that
// escapes it is logged (a cancellation is not). The frame loop destroys it if it is still
// waiting when the loop ends.
template <typename T> void Spawn(Task<T> task)
{
    detail::RunDetached<T>(std::move(task));
}

} // namespace Engine
