/*
 * Records log entries in order for tests to query, and swaps the recording sink in and out of the
 * process-wide log by scope.
 */
#include "engine/Log/TestLogSink.h"

namespace Engine
{

void TestLogSink::Write(LogType type, std::string_view message)
{
    _entries.push_back(Entry{type, std::string(message)});
}

std::vector<std::string> TestLogSink::Messages() const
{
    std::vector<std::string> result;
    for (const auto& entry : _entries)
    {
        result.push_back(entry.message);
    }
    return result;
}

std::vector<std::string> TestLogSink::Messages(LogType type) const
{
    std::vector<std::string> result;
    for (const auto& entry : _entries)
    {
        if (entry.type == type)
        {
            result.push_back(entry.message);
        }
    }
    return result;
}

// Compares the whole text, so part of a message does not match.
bool TestLogSink::Contains(LogType type, std::string_view message) const
{
    for (const auto& entry : _entries)
    {
        if (entry.type == type && entry.message == message)
        {
            return true;
        }
    }
    return false;
}

// Relies on _sink being declared before _previous: members are initialised in that order, and
// SetLogger needs the sink.
ScopedTestLog::ScopedTestLog() : _sink(std::make_shared<TestLogSink>()), _previous(Log::SetLogger(_sink)) {}

ScopedTestLog::~ScopedTestLog()
{
    // Puts back what this guard replaced, so nested guards must end in reverse order.
    Log::SetLogger(std::move(_previous));
}

} // namespace Engine
