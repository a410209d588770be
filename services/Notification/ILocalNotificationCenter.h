#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Tessel
{

// A notice the device shows at a time while the game is not in front.
struct LocalNotification
{
    std::string Id;
    std::string Title;
    std::string Body;
    // Unix seconds of the game clock.
    std::int64_t FireAt = 0;
};

// The platform's notification centre: local notifications scheduled and cancelled by id.
class ILocalNotificationCenter
{
public:
    virtual ~ILocalNotificationCenter() = default;
    // Replaces a pending notification of the same id.
    virtual void Schedule(const LocalNotification& notification) = 0;
    virtual void CancelAll() = 0;
    virtual std::vector<LocalNotification> Pending() const = 0;
};

} // namespace Tessel
