#include "game/Start/OuterServices.h"

#include "engine/Log/Log.h"

namespace Tessel
{

void OuterServices::SubscribePushNotifications()
{
    Engine::Log::Info("PushNotification subscribed (not on this platform)");
}

void OuterServices::InitializePurchases()
{
    Engine::Log::Info("PurchaseService initialized (no store on this platform)");
}

void OuterServices::StartAfterSignIn(const std::string& displayUserId)
{
    Engine::Log::Info("SceneValidator watches pause and resume");
    Engine::Log::Info("Advertisement loaded (not on this platform)");
    Engine::Log::Info("GameAnalytics initialized, custom id " + displayUserId);
    Engine::Log::Info("AppAnalytics and messaging activated, user id " + displayUserId);
    Engine::Log::Info("InstallAttribution activated (not on this platform)");
}

} // namespace Tessel
