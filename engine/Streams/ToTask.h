#pragma once

#include "engine/Tasks/Cancellation.h"
#include "engine/Streams/Observable.h"
#include "engine/Streams/SequenceEmptyException.h"
#include "engine/Tasks/Task.h"
#include "engine/Tasks/WaitList.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>

namespace Engine
{

namespace detail
{
// Subscribes when awaited and waits, polled by the frame loop, until the stream has ended or
// the token is cancelled. The subscription's callbacks only record; the awaiting coroutine
// resumes in the loop's waiter step, never inside an emitter's callback.
template <typename T> class LastValueAwaiter : public Waiter
{
public:
    LastValueAwaiter(Observable<T> source, CancellationToken token)
        : _source(std::move(source)), _token(std::move(token)), _outcome(std::make_shared<Outcome>())
    {
    }
    LastValueAwaiter(LastValueAwaiter&&) = delete;
    ~LastValueAwaiter() override { _subscription.Dispose(); }

    bool await_ready() const { return _token.IsCancellationRequested(); }
    bool await_suspend(std::coroutine_handle<> handle)
    {
        std::weak_ptr<Outcome> outcome = _outcome;
        _subscription = _source.Subscribe(Observer<T>(
            [outcome](const T& value)
            {
                if (auto o = outcome.lock())
                {
                    o->last = value;
                }
            },
            [outcome](std::exception_ptr error)
            {
                if (auto o = outcome.lock())
                {
                    o->error = error;
                    o->ended = true;
                }
            },
            [outcome]
            {
                if (auto o = outcome.lock())
                {
                    o->ended = true;
                }
            }));
        if (_outcome->ended)
        {
            return false;
        }
        Register(handle);
        return true;
    }
    T await_resume()
    {
        _subscription.Dispose();
        if (!_outcome->ended)
        {
            throw OperationCanceledException();
        }
        if (_outcome->error)
        {
            std::rethrow_exception(_outcome->error);
        }
        if (!_outcome->last)
        {
            throw SequenceEmptyException();
        }
        return std::move(*_outcome->last);
    }
    bool IsReady() override { return _outcome->ended || _token.IsCancellationRequested(); }

private:
    struct Outcome
    {
        std::optional<T> last;
        std::exception_ptr error;
        bool ended = false;
    };

    Observable<T> _source;
    CancellationToken _token;
    std::shared_ptr<Outcome> _outcome;
    Disposable _subscription;
};
} // namespace detail

// A task that subscribes to the stream when it starts and completes with the stream's last
// value once the stream completes; it fails with the stream's error, with
// SequenceEmptyException when the stream completes without a value, and with
// OperationCanceledException when token is cancelled first (the subscription is disposed
// then). The stream's end is noticed in the frame loop's waiter step, like every other wait
// (at once when the stream ends inside Subscribe). Destroying the task disposes the
// subscription.
template <typename T> Task<T> ToTask(Observable<T> source, CancellationToken token = {})
{
    co_return co_await detail::LastValueAwaiter<T>(std::move(source), std::move(token));
}

} // namespace Engine
