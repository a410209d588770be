#pragma once

#include "engine/Log/FilterLogger.h"

namespace Courier
{

// Wraps a logger and passes an entry on only when its type is in the filter (the game passes
// only errors and exceptions to the library). Same thread and order as the wrapped logger.
class FilterableLogger final : public Engine::FilterLogger
{
public:
    using Engine::FilterLogger::FilterLogger;

    bool IsLogTypeAllowed(Engine::LogType type) const { return Passes(type); }
};

} // namespace Courier
