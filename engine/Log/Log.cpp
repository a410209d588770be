/*
 * Routes entries from the static Log methods through one private Write to the logger held in a
 * shared slot. Exceptions are turned into text first. SetLogger swaps the slot's content and hands
 * back the old logger, so a caller can restore it later.
 */
#include "engine/Log/Log.h"

namespace Engine
{

namespace
{
std::shared_ptr<ILogger>& Slot()
{
    static std::shared_ptr<ILogger> logger;
    return logger;
}
} // namespace

std::string_view LogTypeName(LogType type)
{
    switch (type)
    {
    case LogType::Log:
        return "Log";
    case LogType::Warning:
        return "Warning";
    case LogType::Error:
        return "Error";
    case LogType::Exception:
        return "Exception";
    }
    // Reached only by a value outside the enumerators.
    return "Log";
}

void Log::Info(std::string_view message)
{
    Write(LogType::Log, message);
}
void Log::Warning(std::string_view message)
{
    Write(LogType::Warning, message);
}
void Log::Error(std::string_view message)
{
    Write(LogType::Error, message);
}
void Log::Exception(const std::exception& error)
{
    Write(LogType::Exception, error.what());
}
void Log::Exception(std::exception_ptr error)
{
    Write(LogType::Exception, DescribeException(error));
}

std::shared_ptr<ILogger> Log::SetLogger(std::shared_ptr<ILogger> logger)
{
    // Moving out leaves the slot empty until the next line fills it; an empty new logger turns
    // logging off.
    auto previous = std::move(Slot());
    Slot() = std::move(logger);
    return previous;
}

std::shared_ptr<ILogger> Log::Logger()
{
    return Slot();
}

void Log::Write(LogType type, std::string_view message)
{
    // Hold a reference so a logger replaced from inside Write stays alive for the call.
    if (auto logger = Slot())
    {
        logger->Write(type, message);
    }
}

std::string DescribeException(std::exception_ptr error)
{
    if (!error)
    {
        return "(no exception)";
    }
    try
    {
        // An exception_ptr cannot be inspected directly, so it is thrown again to be caught by
        // type.
        std::rethrow_exception(error);
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
    catch (...)
    {
        // Anything not derived from std::exception, such as a thrown int.
        return "unknown exception";
    }
}

} // namespace Engine
