/*
 * Puts a logger in front of the engine's current one that stores the newest lines and hands each
 * entry on. Install builds the chain, Write fills the buffer and Lines copies from it. The
 * installed instance is shared through Current().
 */
#include "services/Report/RecentLog.h"

#include <algorithm>

namespace Tessel
{

std::shared_ptr<RecentLog>& RecentLog::Current()
{
    static std::shared_ptr<RecentLog> log;
    return log;
}

void RecentLog::Install()
{
    auto& current = Current();
    // Being created is not enough: when another logger has been set since, a new instance goes in
    // front of it and takes over the lines kept so far.
    if (current && Engine::Log::Logger() == current)
    {
        return;
    }
    auto log = std::make_shared<RecentLog>();
    if (current)
    {
        log->_lines = current->_lines;
    }
    log->_next = Engine::Log::SetLogger(log);
    current = log;
}

std::vector<std::string> RecentLog::Lines(std::size_t count)
{
    const auto& current = Current();
    if (!current)
    {
        return {};
    }
    const auto& lines = current->_lines;
    // Taking the smaller value keeps the subtraction from wrapping: with 50 lines, a count of 200
    // starts at 0 and a count of 20 starts at 30.
    const auto first = lines.size() - std::min(count, lines.size());
    return {lines.begin() + static_cast<std::ptrdiff_t>(first), lines.end()};
}

void RecentLog::Write(Engine::LogType type, std::string_view message)
{
    std::string line = "[" + std::string(Engine::LogTypeName(type)) + "] ";
    // The limit cuts the message alone, so a kept line can be longer by its "[Type] " prefix. The
    // next logger gets the full message.
    line.append(message.substr(0, MaxLineBytes));
    if (_lines.size() == Kept)
    {
        _lines.pop_front();
    }
    _lines.push_back(std::move(line));
    if (_next)
    {
        _next->Write(type, message);
    }
}

} // namespace Tessel
