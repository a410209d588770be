#pragma once

#include <string>

namespace Tessel
{

// The services outside the game. Analytics and local notifications go to their development back
// ends (AnalyticsService over JsonLinesAnalytics, "analytics.file", by default analytics.jsonl in
// the data folder; LocalNotificationPlanner over FileNotificationCenter, "notifications.file", by
// default notifications.json there), since the platform's services are not on this machine; the
// others this platform does not have (purchases, push, install attribution, messaging, the pause
// watch that reboots) only log that they started.
class OuterServices
{
public:
    // Push notifications, and the local notifications scheduled when the game goes to the
    // background and cancelled when it comes back (subscribed anew on every call).
    static void SubscribePushNotifications();
    static void InitializePurchases();
    static void StartAfterSignIn(const std::string& displayUserId);
};

} // namespace Tessel
