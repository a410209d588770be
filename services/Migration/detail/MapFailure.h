#pragma once

#include "engine/Tasks/Task.h"

#include <exception>

namespace Tessel::detail
{

// Runs the step; a failure leaves it as map(failure), the code of the step's kind.
template <typename T>
Engine::Task<T> MapFailure(Engine::Task<T> step, std::exception_ptr (*map)(std::exception_ptr))
{
    std::exception_ptr failure;
    try
    {
        co_return co_await std::move(step);
    }
    catch (...)
    {
        failure = map(std::current_exception());
    }
    std::rethrow_exception(failure);
}

} // namespace Tessel::detail
