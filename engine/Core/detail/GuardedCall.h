#pragma once

#include "engine/Log/Log.h"

#include <exception>

namespace Engine::detail
{

// Runs a handler of game code; an exception it throws is logged and the caller goes on.
// Inlined: the frame loop calls every hook and resumes every waiting coroutine through it.
template <typename F> [[gnu::always_inline]] inline void GuardedCall(F&& handler)
{
    try
    {
        handler();
    }
    catch (...)
    {
        Log::Exception(std::current_exception());
    }
}

} // namespace Engine::detail
