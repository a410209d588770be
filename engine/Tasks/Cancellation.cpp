/*
 * Implements cooperative cancellation on one shared state: sources set its cancelled flag, tokens
 * read it, and callbacks registered through a token run when it flips. The flip happens once and
 * is never undone. Direct calls, the frame-loop timer and linked parent tokens all end in
 * CancelState::Cancel. Sources and tokens own the state through shared_ptr, while registrations,
 * timer hooks and links hold weak_ptr and so do not keep it alive.
 */
#include "engine/Tasks/Cancellation.h"

#include "engine/Core/FrameLoop.h"
#include "engine/Log/Log.h"

#include <algorithm>
#include <cstdint>
#include <exception>

namespace Engine
{

namespace detail
{
struct CancelState : std::enable_shared_from_this<CancelState>
{
    struct Callback
    {
        std::uint64_t id;
        std::function<void()> action;
    };

    bool cancelled = false;
    // True while Cancel walks the list; Unregister then only empties an entry, because erasing
    // would shift later ones under the loop index.
    bool running = false;
    std::vector<Callback> callbacks;
    // Ids are not reused, so a registration finds its entry after others were erased: with 1, 2
    // and 3 registered, disposing 2 moves 3 to index 1, yet id 3 still matches.
    std::uint64_t nextId = 1;
    Disposable timer;
    std::vector<Disposable> links;

    // Going away without a cancellation drops the callbacks unrun. Disposing the links removes
    // this state's entries from parent tokens that may live much longer.
    ~CancelState()
    {
        timer.Dispose();
        for (auto& link : links)
        {
            link.Dispose();
        }
    }

    void Cancel()
    {
        if (cancelled)
        {
            return;
        }
        // Set before any callback runs: a nested Cancel returns early and a nested Register calls
        // its callback directly, so the list cannot grow during the loop.
        cancelled = true;
        // A callback may let go of the last source or token; this reference keeps the state alive
        // until the loop is done.
        auto self = shared_from_this();
        timer.Dispose();
        // Every callback runs, also after one throws (a later one may abort a transfer or
        // cancel a linked source); the first exception is rethrown afterwards, the others
        // are logged. The list stays in place while it runs: a registration disposed by an
        // earlier callback is emptied there and skipped.
        running = true;
        std::exception_ptr first;
        for (std::size_t i = 0; i < callbacks.size(); ++i)
        {
            // Moved out before the call, so a callback that disposes its own registration does not
            // destroy the function being executed.
            auto action = std::move(callbacks[i].action);
            callbacks[i].action = nullptr;
            if (!action)
            {
                continue;
            }
            try
            {
                action();
            }
            catch (...)
            {
                if (first)
                {
                    Log::Exception(std::current_exception());
                }
                else
                {
                    first = std::current_exception();
                }
            }
        }
        running = false;
        callbacks.clear();
        if (first)
        {
            std::rethrow_exception(first);
        }
    }

    void Unregister(std::uint64_t id)
    {
        auto callback =
            std::find_if(callbacks.begin(), callbacks.end(), [id](const auto& c) { return c.id == id; });
        if (callback == callbacks.end())
        {
            return;
        }
        if (running)
        {
            // What the action holds goes after the lookup, since letting it go may dispose more.
            auto dropped = std::move(callback->action);
            callback->action = nullptr;
            return;
        }
        callbacks.erase(callback);
    }
};
} // namespace detail

bool CancellationToken::IsCancellationRequested() const
{
    return _state && _state->cancelled;
}

void CancellationToken::ThrowIfCancellationRequested() const
{
    if (IsCancellationRequested())
    {
        throw OperationCanceledException();
    }
}

Disposable CancellationToken::Register(std::function<void()> callback) const
{
    if (!_state)
    {
        return Disposable();
    }
    if (_state->cancelled)
    {
        // Runs inside Register, so an exception reaches the registering code, not the caller of
        // Cancel.
        callback();
        return Disposable();
    }
    auto id = _state->nextId++;
    _state->callbacks.push_back({id, std::move(callback)});
    std::weak_ptr<detail::CancelState> weak = _state;
    return Disposable(
        [weak, id]
        {
            if (auto state = weak.lock())
            {
                state->Unregister(id);
            }
        });
}

CancellationTokenSource::CancellationTokenSource() : _state(std::make_shared<detail::CancelState>()) {}

CancellationToken CancellationTokenSource::Token() const
{
    return CancellationToken(_state);
}

void CancellationTokenSource::Cancel() const
{
    _state->Cancel();
}

bool CancellationTokenSource::IsCancellationRequested() const
{
    return _state->cancelled;
}

void CancellationTokenSource::CancelAfter(double seconds) const
{
    if (_state->cancelled)
    {
        return;
    }
    _state->timer.Dispose();
    auto& loop = FrameLoop::Current();
    // At scaled time 10.0, 2.5 seconds give 12.5: a frame at 12.4 does nothing, one at 12.6
    // cancels.
    const double due = loop.Clock().scaledTime + seconds;
    std::weak_ptr<detail::CancelState> weak = _state;
    _state->timer = loop.AddHook(FramePhase::Update,
                                 [weak, due]
                                 {
                                     auto state = weak.lock();
                                     if (state && Time::ScaledTime() >= due)
                                     {
                                         state->Cancel();
                                     }
                                 });
}

CancellationTokenSource
CancellationTokenSource::CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens)
{
    CancellationTokenSource linked;
    std::weak_ptr<detail::CancelState> weak = linked._state;
    for (const auto& token : tokens)
    {
        // One cancelled token settles the result, so the remaining tokens are not registered.
        if (token.IsCancellationRequested())
        {
            linked.Cancel();
            break;
        }
        linked._state->links.push_back(token.Register(
            [weak]
            {
                if (auto state = weak.lock())
                {
                    state->Cancel();
                }
            }));
    }
    return linked;
}

} // namespace Engine
