#pragma once

#include "engine/Log/Log.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{

// Collects log entries so tests can assert exact texts. Installing it replaces the
// process logger until the sink's guard is destroyed.
class TestLogSink : public ILogger
{
public:
    struct Entry
    {
        LogType type;
        std::string message;
        bool operator==(const Entry&) const = default;
    };

    void Write(LogType type, std::string_view message) override;

    const std::vector<Entry>& Entries() const { return _entries; }
    std::vector<std::string> Messages() const;
    std::vector<std::string> Messages(LogType type) const;
    bool Contains(LogType type, std::string_view message) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<Entry> _entries;
};

// Installs a TestLogSink for its lifetime and restores the previous logger afterwards.
class ScopedTestLog
{
public:
    ScopedTestLog();
    ~ScopedTestLog();
    ScopedTestLog(const ScopedTestLog&) = delete;
    ScopedTestLog& operator=(const ScopedTestLog&) = delete;

    TestLogSink& Sink() { return *_sink; }
    TestLogSink* operator->() { return _sink.get(); }

private:
    std::shared_ptr<TestLogSink> _sink;
    std::shared_ptr<ILogger> _previous;
};

} // namespace Engine
