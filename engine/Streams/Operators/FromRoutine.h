#pragma once

#include "engine/Tasks/Cancellation.h"
#include "engine/Streams/Observable.h"
#include "engine/Tasks/Routine.h"
#include "engine/Streams/detail/StreamDriver.h"

#include <exception>
#include <type_traits>
#include <utility>

namespace Engine
{

namespace detail
{
// Runs the subscription's routine to its end; an exception that escapes a step fails the
// stream. A routine that ends without completing leaves the stream open.
template <typename T> StreamDriver RunRoutine(Routine routine, Observer<T> observer)
{
    std::exception_ptr error;
    try
    {
        co_await routine;
    }
    catch (...)
    {
        error = std::current_exception();
    }
    co_await StreamDriver::Detach{};
    if (error)
    {
        observer.OnError(error);
    }
}
} // namespace detail

// A stream whose every subscription runs a routine made by factory(observer, token) (or
// factory(observer)). The routine starts inside Subscribe and runs up to its first wait;
// the frame loop advances it from then on. It reports values, the end and errors through
// the observer; an exception escaping a step becomes OnError. Disposing the subscription
// cancels the token, then stops the routine — at once, or, when it is disposed from inside
// the routine's own step, at the routine's next wait, with the observer already silenced.
// A factory that throws fails the subscription with that exception.
template <typename T> template <typename Factory> Observable<T> Observable<T>::FromRoutine(Factory factory)
{
    static_assert(std::is_invocable_r_v<Routine, Factory&, Observer<T>, CancellationToken> ||
                      std::is_invocable_r_v<Routine, Factory&, Observer<T>>,
                  "FromRoutine: the factory takes (Observer<T>, CancellationToken) or (Observer<T>)");
    return Observable<T>(
        [factory = std::move(factory)](const Observer<T>& observer) mutable
        {
            CancellationTokenSource cancellation;
            Routine routine;
            try
            {
                if constexpr (std::is_invocable_r_v<Routine, Factory&, Observer<T>, CancellationToken>)
                {
                    routine = factory(observer, cancellation.Token());
                }
                else
                {
                    routine = factory(observer);
                }
            }
            catch (...)
            {
                observer.OnError(std::current_exception());
                return Disposable();
            }
            auto stop = detail::RunRoutine<T>(std::move(routine), observer).Start();
            return Disposable(
                [cancellation, stop]
                {
                    cancellation.Cancel();
                    stop.Dispose();
                });
        });
}

} // namespace Engine
