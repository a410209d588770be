#pragma once

#include "engine/Streams/Observable.h"

namespace Engine
{

// Runs side effects for each event before passing it on: onNext before the value reaches
// the subscriber, onError and onCompleted before the end does. A side effect that throws
// fails the stream with its exception instead.
template <typename T>
Observable<T> Observable<T>::Do(NextHandler onNext, ErrorHandler onError, CompletedHandler onCompleted) const
{
    auto source = *this;
    return Observable<T>(
        [source, onNext, onError, onCompleted](const Observer<T>& observer)
        {
            return source.Subscribe(Observer<T>(
                [observer, onNext](const T& value)
                {
                    if (observer.IsStopped())
                    {
                        return;
                    }
                    if (onNext)
                    {
                        try
                        {
                            onNext(value);
                        }
                        catch (...)
                        {
                            observer.OnError(std::current_exception());
                            return;
                        }
                    }
                    observer.OnNext(value);
                },
                [observer, onError](std::exception_ptr error)
                {
                    if (observer.IsStopped())
                    {
                        return;
                    }
                    if (onError)
                    {
                        try
                        {
                            onError(error);
                        }
                        catch (...)
                        {
                            error = std::current_exception();
                        }
                    }
                    observer.OnError(error);
                },
                [observer, onCompleted]
                {
                    if (observer.IsStopped())
                    {
                        return;
                    }
                    if (onCompleted)
                    {
                        try
                        {
                            onCompleted();
                        }
                        catch (...)
                        {
                            observer.OnError(std::current_exception());
                            return;
                        }
                    }
                    observer.OnCompleted();
                }));
        });
}

// Runs onCompleted when the source completes, before the subscriber hears the completion.
template <typename T> Observable<T> Observable<T>::DoOnCompleted(CompletedHandler onCompleted) const
{
    return Do({}, {}, std::move(onCompleted));
}

} // namespace Engine
