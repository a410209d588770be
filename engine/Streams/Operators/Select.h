/*
 * Maps each value by subscribing to the source with an observer that runs the selector and hands
 * the result on. Errors and completion are forwarded unchanged, and the source is subscribed
 * afresh for each subscriber, with its own copy of the selector.
 */
#pragma once

#include "engine/Streams/Observable.h"

#include <optional>

namespace Engine
{

// Passes on selector(value) for every value. A selector that throws fails the stream.
template <typename T>
template <typename Selector>
auto Observable<T>::Select(Selector selector) const
    -> Observable<std::decay_t<std::invoke_result_t<Selector&, const T&>>>
{
    using Result = std::decay_t<std::invoke_result_t<Selector&, const T&>>;
    auto source = *this;
    return Observable<Result>(
        [source, selector](const Observer<Result>& observer)
        {
            return source.Subscribe(Observer<T>(
                [observer, selector](const T& value) mutable
                {
                    // Keeps the selector from running once the observer has stopped.
                    if (observer.IsStopped())
                    {
                        return;
                    }
                    // Holds the result outside the try, so an exception thrown by the observer's
                    // OnNext is not mistaken for a selector failure.
                    std::optional<Result> result;
                    try
                    {
                        result.emplace(selector(value));
                    }
                    catch (...)
                    {
                        observer.OnError(std::current_exception());
                        return;
                    }
                    observer.OnNext(*result);
                },
                [observer](std::exception_ptr error) { observer.OnError(error); },
                [observer] { observer.OnCompleted(); }));
        });
}

} // namespace Engine
