/*
 * Filters a stream by subscribing to the source with an observer that tests each value before
 * handing it on. A rejected value is dropped silently and the stream stays open; errors and
 * completion are forwarded unchanged.
 */
#pragma once

#include "engine/Streams/Observable.h"

namespace Engine
{

// Passes on the values for which predicate holds. A predicate that throws fails the stream.
template <typename T> Observable<T> Observable<T>::Where(std::function<bool(const T&)> predicate) const
{
    auto source = *this;
    return Observable<T>(
        [source, predicate](const Observer<T>& observer)
        {
            return source.Subscribe(Observer<T>(
                [observer, predicate](const T& value)
                {
                    // Keeps the predicate from running once the observer has stopped.
                    if (observer.IsStopped())
                    {
                        return;
                    }
                    bool passes = false;
                    try
                    {
                        passes = predicate(value);
                    }
                    catch (...)
                    {
                        observer.OnError(std::current_exception());
                        return;
                    }
                    // Delivery happens outside the try, so only the predicate's exceptions become
                    // OnError here.
                    if (passes)
                    {
                        observer.OnNext(value);
                    }
                },
                [observer](std::exception_ptr error) { observer.OnError(error); },
                [observer] { observer.OnCompleted(); }));
        });
}

} // namespace Engine
