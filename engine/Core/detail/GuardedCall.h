#pragma once

#include "engine/Log/Log.h"

#include <exception>

namespace Engine::detail
{

// Runs a handler of game code; an exception it throws is logged and the caller goes on.
template <typename F> void GuardedCall(F&& handler)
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
