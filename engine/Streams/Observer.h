#pragma once

#include "engine/Log/Log.h"

#include <exception>
#include <functional>
#include <memory>

namespace Engine
{

template <typename T> class Observable;

// The receiving end of one subscription: OnNext for every value, then at most one of
// OnError or OnCompleted. After the terminal event, or once the subscription is disposed,
// the observer ignores every further call. Copies share one state, so a copy handed to a
// routine is silenced together with the original.
//
// Callbacks run on the main thread, synchronously inside the emitter's call, in the order
// of the calls. An exception thrown by a callback is not caught here: it propagates to the
// emitter. An observer built without an error handler logs the error with Log::Exception,
// so a failed stream is never silent.
//
// The emitter keeps the observer alive while a call runs (every emitter of the engine does);
// a callback may dispose its own subscription or complete the stream it listens to.
template <typename T> class Observer
{
public:
    using NextHandler = std::function<void(const T&)>;
    using ErrorHandler = std::function<void(std::exception_ptr)>;
    using CompletedHandler = std::function<void()>;

    explicit Observer(NextHandler onNext, ErrorHandler onError = {}, CompletedHandler onCompleted = {})
        : _state(std::make_shared<State>(std::move(onNext), std::move(onError), std::move(onCompleted)))
    {
    }

    // None of these touch the Observer object after calling out: the callback may move or
    // destroy the container the observer lives in; the shared state stays alive.
    void OnNext(const T& value) const
    {
        State* state = _state.get();
        if (!state->stopped && state->onNext)
        {
            state->onNext(value);
        }
    }

    void OnError(std::exception_ptr error) const
    {
        State* state = _state.get();
        if (state->stopped)
        {
            return;
        }
        state->stopped = true;
        if (state->onError)
        {
            state->onError(error);
        }
        else
        {
            Log::Exception(error);
        }
    }

    void OnCompleted() const
    {
        State* state = _state.get();
        if (state->stopped)
        {
            return;
        }
        state->stopped = true;
        if (state->onCompleted)
        {
            state->onCompleted();
        }
    }

    bool IsStopped() const { return _state->stopped; }

private:
    friend class Observable<T>;

    struct State
    {
        State(NextHandler next, ErrorHandler error, CompletedHandler completed)
            : onNext(std::move(next)), onError(std::move(error)), onCompleted(std::move(completed))
        {
        }
        NextHandler onNext;
        ErrorHandler onError;
        CompletedHandler onCompleted;
        bool stopped = false;
    };

    std::shared_ptr<State> _state;
};

} // namespace Engine
