#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace Engine
{

// The kinds of log entries; Exception carries the text of a caught exception.
enum class LogType
{
    Log,
    Warning,
    Error,
    Exception,
};

std::string_view LogTypeName(LogType type);

// Receives every log entry. Called on the thread that logged, in the order of the calls.
class ILogger
{
public:
    virtual ~ILogger() = default;
    virtual void Write(LogType type, std::string_view message) = 0;
    // False when entries go nowhere, so a writer may skip composing them.
    virtual bool IsListening() const { return true; }
};

// The process-wide log. Without an installed logger entries are discarded.
class Log
{
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(const std::exception& error);
    static void Exception(std::exception_ptr error);

    // Installs the logger and returns the one it replaces (may be empty).
    static std::shared_ptr<ILogger> SetLogger(std::shared_ptr<ILogger> logger);
    static std::shared_ptr<ILogger> Logger();

private:
    static void Write(LogType type, std::string_view message);
};

// The message written for an exception entry: the exception's what().
std::string DescribeException(std::exception_ptr error);

} // namespace Engine
