#pragma once

#include "engine/Tasks/WaitList.h"

#include <coroutine>
#include <exception>
#include <type_traits>
#include <utility>

namespace Engine::detail
{

// What the owner of a coroutine (a Task, a Routine) needs to know to let go of it safely:
// whether its body is on the call stack right now, and whether the owner let go of it while
// it was. An owner that lets go of an executing coroutine only marks it orphaned; the frame
// then destroys itself at its next suspension, and nothing resumes it again. Only then, once
// the step has returned, are the coroutines that awaited it resumed (the promise's
// DestroyOrphaned), so they never run while the stopped step still uses what they free.
struct ExecutionState
{
    bool executing = false;
    bool orphaned = false;
};

// Wraps every co_await of a tracked coroutine (through its promise's await_transform): it
// keeps ExecutionState current, ends an orphaned frame at the suspension, and throws an
// exception that a frame-loop waiter's condition raised from the co_await.
template <typename Inner> struct TrackedAwait
{
    Inner inner;
    ExecutionState* state;

    bool await_ready() { return inner.await_ready(); }

    // Inlined: every wait of every routine passes here, once per frame.
    template <typename H> [[gnu::always_inline]] inline auto await_suspend(H handle)
    {
        using Result = decltype(inner.await_suspend(handle));
        state->executing = false;
        if (state->orphaned) [[unlikely]]
        {
            // The frame goes here; the awaiters it releases continue from this suspension.
            auto next = handle.promise().DestroyOrphaned(handle);
            if constexpr (std::is_same_v<Result, bool>)
            {
                next.resume();
                return true;
            }
            else if constexpr (std::is_void_v<Result>)
            {
                next.resume();
                return;
            }
            else
            {
                return next;
            }
        }
        try
        {
            return inner.await_suspend(handle);
        }
        catch (...)
        {
            // A refused await resumes the coroutine with the exception.
            state->executing = true;
            throw;
        }
    }

    [[gnu::always_inline]] inline decltype(auto) await_resume()
    {
        state->executing = true;
        if constexpr (std::is_base_of_v<Waiter, std::remove_reference_t<Inner>>)
        {
            inner.ThrowIfConditionFailed();
        }
        return inner.await_resume();
    }
};

template <typename A> auto Track(A&& awaitable, ExecutionState* state)
{
    if constexpr (requires { std::forward<A>(awaitable).operator co_await(); })
    {
        using Inner = decltype(std::forward<A>(awaitable).operator co_await());
        return TrackedAwait<Inner>{std::forward<A>(awaitable).operator co_await(), state};
    }
    else
    {
        return TrackedAwait<A&&>{std::forward<A>(awaitable), state};
    }
}

} // namespace Engine::detail
