/*
 * Forwards an entry when its type is in the passed set; with an empty inner logger, entries are
 * dropped.
 */
#include "engine/Log/FilterLogger.h"

namespace Engine
{

FilterLogger::FilterLogger(std::shared_ptr<ILogger> inner, std::initializer_list<LogType> passed)
    : _inner(std::move(inner)), _passed(passed)
{
}

void FilterLogger::Write(LogType type, std::string_view message)
{
    if (_inner && Passes(type))
    {
        _inner->Write(type, message);
    }
}

} // namespace Engine
