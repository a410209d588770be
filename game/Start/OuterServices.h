#pragma once

#include <string>

namespace Tessel
{

// The services outside the game that this platform does not have (purchases, push
// notifications, adverts, analytics, install attribution, messaging, the pause watch that
// reboots): each start only logs that it started.
class OuterServices
{
public:
    static void SubscribePushNotifications();
    static void InitializePurchases();
    static void StartAfterSignIn(const std::string& displayUserId);
};

} // namespace Tessel
