#pragma once

#include "engine/Log/Log.h"
#include "engine/Tasks/detail/TrackedAwait.h"

#include <algorithm>
#include <coroutine>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace Engine
{

// A step routine: a coroutine that its owner starts and that the frame loop advances. It
// may co_await NextFrame, Delay, WaitUntil, a Task (its result is the co_await's value) or
// another Routine (which runs to its end first). A routine belongs to its owner (a
// component, a subscription): destroying the Routine object stops it, also from inside the
// routine's own step — the frame then goes away at its next suspension. An exception that
// escapes a routine ends it; a started top-level routine logs it, a nested one passes it to
// the routine that awaited it.
//
// Any number of coroutines may await one routine, also one that runs on its own: when it
// ends, every awaiter still waiting is resumed, in the order they began to wait, and each
// receives the routine's exception if it failed; when it is stopped, they are resumed as if
// it had ended (a routine stopped from inside its own step first runs on to its next wait).
// An awaiter destroyed while it waits is dropped from the routine and never
// resumed.
class [[nodiscard]] Routine
{
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // One coroutine waiting for the routine to end: listed by the routine until it ends or
    // stops, emptied by the awaiter when the awaiter goes first.
    struct AwaitLink
    {
        std::coroutine_handle<> awaiting;
        std::exception_ptr error;
        bool listed = true;
    };
    using AwaitLinks = std::vector<std::shared_ptr<AwaitLink>>;

    struct promise_type : detail::ExecutionState
    {
        AwaitLinks awaiters;
        std::exception_ptr error;

        promise_type() = default;
        ~promise_type()
        {
            for (auto& link : awaiters)
            {
                link->listed = false;
                link->awaiting = nullptr;
            }
        }
        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }

        struct FinalAwaiter
        {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle self) noexcept
            {
                auto& promise = self.promise();
                promise.executing = false;
                if (promise.orphaned)
                {
                    return promise.DestroyOrphaned(self);
                }
                auto links = std::exchange(promise.awaiters, {});
                if (links.empty() && promise.error)
                {
                    Log::Exception(promise.error);
                }
                auto last = Release(std::move(links), promise.error);
                return last ? last : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
        template <typename A> auto await_transform(A&& awaitable)
        {
            return detail::Track(std::forward<A>(awaitable), this);
        }
        // The routine was stopped while its step ran and that step has now suspended: the
        // frame goes, then the awaiters resume as if it had ended.
        std::coroutine_handle<> DestroyOrphaned(std::coroutine_handle<> self) noexcept
        {
            auto links = std::exchange(awaiters, {});
            self.destroy();
            auto last = Release(std::move(links), nullptr);
            return last ? last : std::noop_coroutine();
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

    // Ends the routine and releases its frame, then resumes the coroutines that awaited it:
    // at once, or, when the routine's step is executing right now, once that step has
    // reached its next suspension (the frame goes there).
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
            return;
        }
        auto links = std::exchange(handle.promise().awaiters, {});
        handle.destroy();
        if (auto last = Release(std::move(links), nullptr))
        {
            last.resume();
        }
    }

    // Awaiting a routine from another routine or a task runs it to its end; one that was
    // started already is waited for.
    struct Awaiter
    {
        Routine& routine;
        Handle awaited;
        std::shared_ptr<AwaitLink> link;

        explicit Awaiter(Routine& r) : routine(r) {}
        Awaiter(const Awaiter&) = delete;
        Awaiter& operator=(const Awaiter&) = delete;
        ~Awaiter()
        {
            if (!link)
            {
                return;
            }
            link->awaiting = nullptr;
            // Still listed: the routine is alive and holds the link; take it back.
            if (link->listed)
            {
                std::erase(awaited.promise().awaiters, link);
            }
        }

        bool await_ready() const noexcept { return routine.IsDone(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting)
        {
            awaited = routine._handle;
            link = std::make_shared<AwaitLink>(AwaitLink{awaiting, nullptr, true});
            awaited.promise().awaiters.push_back(link);
            if (routine._started)
            {
                return std::noop_coroutine();
            }
            routine._started = true;
            awaited.promise().executing = true;
            return awaited;
        }
        void await_resume() const
        {
            auto error = link ? link->error
                              : (routine._handle ? routine._handle.promise().error : std::exception_ptr());
            if (error)
            {
                std::rethrow_exception(error);
            }
        }
    };
    Awaiter operator co_await() & noexcept { return Awaiter{*this}; }
    Awaiter operator co_await() && noexcept { return Awaiter{*this}; }

private:
    explicit Routine(Handle handle) : _handle(handle) {}

    // Resumes every awaiter but the last, which it returns for the caller to resume (by
    // symmetric transfer from the final suspension). A resumed awaiter may destroy the routine
    // or the other awaiters, so nothing of the routine is touched here, and an awaiter that
    // went meanwhile is skipped.
    static std::coroutine_handle<> Release(AwaitLinks links, std::exception_ptr error) noexcept
    {
        for (auto& link : links)
        {
            link->listed = false;
            link->error = error;
        }
        for (std::size_t i = 0; i + 1 < links.size(); ++i)
        {
            if (auto awaiting = std::exchange(links[i]->awaiting, nullptr))
            {
                awaiting.resume();
            }
        }
        return links.empty() ? nullptr : std::exchange(links.back()->awaiting, nullptr);
    }

    Handle _handle;
    bool _started = false;
};

} // namespace Engine
