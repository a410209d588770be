#pragma once

#include "engine/Streams/Disposable.h"
#include "engine/Streams/Observer.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Engine
{

template <typename T> class ConnectableObservable;

// A cold stream of values of type T: a subscribe function that runs once per subscriber and
// feeds that subscriber's Observer. Copies share the subscribe function. Nothing happens
// until Subscribe is called; each subscription is independent unless the stream is shared
// (Publish, Share, Replay, ShareReplay).
//
// Everything runs on the main thread. A subscription delivers its values in emission order,
// then at most one terminal event; disposing the returned Disposable silences the observer
// at once and releases what the subscription holds (routines stop, tasks are destroyed,
// frame hooks are removed). Disposing is safe at any time, also from inside a callback of
// the same stream. Subscribe itself catches nothing: an exception thrown by a callback that
// runs during Subscribe propagates to its caller.
//
// Operators report a failing user function (predicate, selector, side effect) to OnError and
// end the stream there. An exception thrown by a subscriber's own callback propagates to
// whoever emitted the value: the caller of Subject::OnNext, or the step of the routine that
// emitted (failing that routine's stream); where the frame loop is the emitter (EveryUpdate,
// Timer, FromTask) it is logged with Log::Exception.
template <typename T> class Observable
{
public:
    using SubscribeFunction = std::function<Disposable(const Observer<T>&)>;
    using NextHandler = typename Observer<T>::NextHandler;
    using ErrorHandler = typename Observer<T>::ErrorHandler;
    using CompletedHandler = typename Observer<T>::CompletedHandler;

    explicit Observable(SubscribeFunction subscribe)
        : _subscribe(std::make_shared<const SubscribeFunction>(std::move(subscribe)))
    {
    }

    Disposable Subscribe(const Observer<T>& observer) const
    {
        auto upstream = (*_subscribe)(observer);
        std::weak_ptr<typename Observer<T>::State> silenced = observer._state;
        // Holds the observer weakly: a subscription's Disposable never keeps its own observer
        // alive, so a callback that captures its Disposable makes no ownership cycle.
        return Disposable(
            [silenced, upstream]
            {
                if (auto state = silenced.lock())
                {
                    state->stopped = true;
                }
                upstream.Dispose();
            });
    }
    Disposable Subscribe(NextHandler onNext) const { return Subscribe(Observer<T>(std::move(onNext))); }
    Disposable Subscribe(NextHandler onNext, ErrorHandler onError) const
    {
        return Subscribe(Observer<T>(std::move(onNext), std::move(onError)));
    }
    Disposable Subscribe(NextHandler onNext, CompletedHandler onCompleted) const
    {
        return Subscribe(Observer<T>(std::move(onNext), {}, std::move(onCompleted)));
    }
    Disposable Subscribe(NextHandler onNext, ErrorHandler onError, CompletedHandler onCompleted) const
    {
        return Subscribe(Observer<T>(std::move(onNext), std::move(onError), std::move(onCompleted)));
    }

    // Sources.
    // Completes at once without values.
    static Observable Empty();
    // Emits the value, then completes.
    static Observable Return(T value);
    // Fails at once with the error.
    static Observable Throw(std::exception_ptr error);
    // A routine per subscriber (engine/Operators/FromRoutine.h).
    template <typename Factory> static Observable FromRoutine(Factory factory);
    // A task per subscriber (engine/Operators/FromTask.h).
    template <typename Factory> static Observable FromTask(Factory factory);

    // Operators, each defined in its own header under engine/Operators/.
    Observable Where(std::function<bool(const T&)> predicate) const;
    template <typename Selector>
    auto Select(Selector selector) const
        -> Observable<std::decay_t<std::invoke_result_t<Selector&, const T&>>>;
    Observable First() const;
    Observable Concat(Observable next) const;
    Observable Merge(Observable other) const;
    Observable Do(NextHandler onNext, ErrorHandler onError = {}, CompletedHandler onCompleted = {}) const;
    Observable DoOnCompleted(CompletedHandler onCompleted) const;
    ConnectableObservable<T> Publish() const;
    ConnectableObservable<T> Replay() const;
    ConnectableObservable<T> Replay(std::size_t bufferSize) const;
    Observable Share() const;
    Observable ShareReplay() const;

private:
    std::shared_ptr<const SubscribeFunction> _subscribe;
};

template <typename T> Observable<T> Observable<T>::Empty()
{
    return Observable(
        [](const Observer<T>& observer)
        {
            observer.OnCompleted();
            return Disposable();
        });
}

template <typename T> Observable<T> Observable<T>::Return(T value)
{
    return Observable(
        [value = std::move(value)](const Observer<T>& observer)
        {
            observer.OnNext(value);
            observer.OnCompleted();
            return Disposable();
        });
}

template <typename T> Observable<T> Observable<T>::Throw(std::exception_ptr error)
{
    return Observable(
        [error](const Observer<T>& observer)
        {
            observer.OnError(error);
            return Disposable();
        });
}

} // namespace Engine

#include "engine/Streams/Operators/Concat.h"
#include "engine/Streams/Operators/Do.h"
#include "engine/Streams/Operators/First.h"
#include "engine/Streams/Operators/FromRoutine.h"
#include "engine/Streams/Operators/FromTask.h"
#include "engine/Streams/Operators/Merge.h"
#include "engine/Streams/Operators/Publish.h"
#include "engine/Streams/Operators/Select.h"
#include "engine/Streams/Operators/Where.h"
