#pragma once

#include "engine/Streams/Observable.h"
#include "engine/Tasks/Task.h"
#include "engine/Streams/detail/StreamDriver.h"

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace Engine
{

namespace detail
{
template <typename T> StreamDriver RunTask(Task<T> task, Observer<T> observer)
{
    std::optional<T> value;
    std::exception_ptr error;
    try
    {
        value.emplace(co_await std::move(task));
    }
    catch (...)
    {
        error = std::current_exception();
    }
    co_await StreamDriver::Detach{};
    if (error)
    {
        observer.OnError(error);
        co_return;
    }
    observer.OnNext(*value);
    observer.OnCompleted();
}
} // namespace detail

// A stream whose every subscription starts the task made by factory(): its result becomes
// OnNext then OnCompleted, its exception OnError. The task runs inside Subscribe up to its
// first wait, then resumes on the main thread as its waits end; the result is delivered from
// there. Disposing the subscription destroys the unfinished task. A factory that throws
// fails the subscription with that exception.
template <typename T> template <typename Factory> Observable<T> Observable<T>::FromTask(Factory factory)
{
    static_assert(std::is_invocable_r_v<Task<T>, Factory&>, "FromTask: the factory returns Task<T>");
    return Observable<T>(
        [factory = std::move(factory)](const Observer<T>& observer) mutable
        {
            Task<T> task;
            try
            {
                task = factory();
            }
            catch (...)
            {
                observer.OnError(std::current_exception());
                return Disposable();
            }
            return detail::RunTask<T>(std::move(task), observer).Start();
        });
}

} // namespace Engine
