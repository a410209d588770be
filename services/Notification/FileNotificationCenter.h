#pragma once

#include "services/Notification/ILocalNotificationCenter.h"

#include <filesystem>

namespace Tessel
{

// The development stand-in of the notification centre: the pending notifications are kept in a
// JSON file ({"pending": [{"id", "title", "body", "fireAt"}, …]}), rewritten whole (to a temporary
// name, then renamed) on every change, so a tester or a test reads what the device would show. A
// missing or unreadable file reads as nothing pending. Main thread only.
class FileNotificationCenter final : public ILocalNotificationCenter
{
public:
    explicit FileNotificationCenter(std::filesystem::path file);

    void Schedule(const LocalNotification& notification) override;
    void CancelAll() override;
    std::vector<LocalNotification> Pending() const override;

private:
    void Write(const std::vector<LocalNotification>& pending) const;

    std::filesystem::path _file;
};

} // namespace Tessel
