/*
 * Appends each event's fields to the file as one line, opening and closing the file on every call.
 */
#include "services/Analytics/JsonLinesAnalytics.h"

#include "engine/Log/Log.h"

#include <fstream>

namespace Tessel
{

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file) : _file(std::move(file)) {}

void JsonLinesAnalytics::Send(const AnalyticsEvent& event)
{
    // The error code overload does not throw for a folder that cannot be made; the failed stream
    // reports it below.
    std::error_code ignored;
    std::filesystem::create_directories(_file.parent_path(), ignored);
    std::ofstream out(_file, std::ios::app | std::ios::binary);
    out << event.Fields.dump() << '\n';
    if (!out)
    {
        Engine::Log::Warning("Analytics: cannot append to " + _file.string());
    }
}

} // namespace Tessel
