/*
 * Stores the pending notifications in one JSON file and keeps no list in memory. Schedule reads
 * the file, changes the list and writes it all back, while CancelAll writes an empty list. Pending
 * reads the file anew on each call, so edits made to it from outside are seen.
 */
#include "services/Notification/FileNotificationCenter.h"

#include "engine/Log/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace Tessel
{

namespace
{
// Bounds what is read back from the file.
constexpr std::uintmax_t MaxFileBytes = 1 << 20;
} // namespace

FileNotificationCenter::FileNotificationCenter(std::filesystem::path file) : _file(std::move(file)) {}

void FileNotificationCenter::Schedule(const LocalNotification& notification)
{
    auto pending = Pending();
    // Removing the same id first keeps ids unique; a rescheduled notification moves to the end of
    // the list.
    std::erase_if(pending, [&](const LocalNotification& other) { return other.Id == notification.Id; });
    pending.push_back(notification);
    Write(pending);
}

void FileNotificationCenter::CancelAll()
{
    Write({});
}

std::vector<LocalNotification> FileNotificationCenter::Pending() const
{
    std::vector<LocalNotification> pending;
    std::error_code error;
    const auto size = std::filesystem::file_size(_file, error);
    // A missing file ends here through the error code, and a file above the limit is not parsed.
    if (error || size > MaxFileBytes)
    {
        return pending;
    }
    std::ifstream in(_file, std::ios::binary);
    const auto document = nlohmann::json::parse(in, nullptr, false);
    // The document is const, and the const operator[] of nlohmann::json requires the key to exist,
    // so contains has to come first.
    if (!document.is_object() || !document.contains("pending") || !document["pending"].is_array())
    {
        return pending;
    }
    for (const auto& entry : document["pending"])
    {
        if (entry.is_object())
        {
            // A field the entry lacks takes the default given here, so an entry without "fireAt"
            // reads as time 0.
            pending.push_back({entry.value("id", ""), entry.value("title", ""), entry.value("body", ""),
                               entry.value("fireAt", std::int64_t{0})});
        }
    }
    return pending;
}

void FileNotificationCenter::Write(const std::vector<LocalNotification>& pending) const
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& notification : pending)
    {
        list.push_back({{"id", notification.Id},
                        {"title", notification.Title},
                        {"body", notification.Body},
                        {"fireAt", notification.FireAt}});
    }
    std::error_code error;
    // The result is not looked at here: without the directory the temporary file cannot be made,
    // and the rename below then reports the error.
    std::filesystem::create_directories(_file.parent_path(), error);
    const auto written = std::filesystem::path(_file).concat(".tmp");
    {
        // The inner block closes the stream before the rename, so buffered text is flushed before
        // the file takes its final name.
        std::ofstream out(written, std::ios::binary | std::ios::trunc);
        out << nlohmann::ordered_json{{"pending", list}}.dump(1) << '\n';
    }
    std::filesystem::rename(written, _file, error);
    if (error)
    {
        Engine::Log::Warning("Notifications: cannot write " + _file.string());
    }
}

} // namespace Tessel
