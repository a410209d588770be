/*
 * Forwards to the process-wide logger, so it must not be installed there itself: Write would call
 * itself endlessly.
 */
#include "engine/Log/ProcessLogger.h"

namespace Engine
{

void ProcessLogger::Write(LogType type, std::string_view message)
{
    if (auto logger = Log::Logger())
    {
        logger->Write(type, message);
    }
}

bool ProcessLogger::IsListening() const
{
    return Log::Logger() != nullptr;
}

} // namespace Engine
