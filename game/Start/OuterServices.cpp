/*
 * Connects the game to its notification and analytics back ends and logs a line for the services
 * that have none here. Notifications are driven by the application's pause events through one
 * process-wide subscription, while analytics starts later, once the player's id is known. Both
 * back ends write to files whose paths can be overridden in the settings.
 */
#include "game/Start/OuterServices.h"

#include "data/VersionService.h"
#include "services/Analytics/AnalyticsService.h"
#include "services/Analytics/JsonLinesAnalytics.h"
#include "services/Notification/FileNotificationCenter.h"
#include "services/Notification/LocalNotificationPlanner.h"
#include "services/Time/GameClock.h"

#include "engine/Core/Application.h"
#include "engine/Files/Paths.h"
#include "engine/Files/Settings.h"
#include "engine/Log/Log.h"

#include <memory>

namespace Tessel
{

namespace
{
// The setting's value is used as the whole path; the file name in the persistent data folder
// applies only when the key has no value.
std::filesystem::path SettingPath(std::string_view key, const char* fileName)
{
    return Engine::Settings::Instance().GetString(key,
                                                  (Engine::Paths::PersistentDataPath() / fileName).string());
}

// Held outside any object so that a later subscription can end the earlier one.
Engine::Disposable& PauseSubscription()
{
    static Engine::Disposable subscription;
    return subscription;
}
} // namespace

void OuterServices::SubscribePushNotifications()
{
    Engine::Log::Info("PushNotification subscribed (not on this platform)");
    auto center =
        std::make_shared<FileNotificationCenter>(SettingPath("notifications.file", "notifications.json"));
    // The initialise phase can run again after a reboot; without this the old listener could
    // handle the same pause beside the new one.
    PauseSubscription().Dispose();
    // The listener shares ownership of the center, which therefore outlives this call. The time is
    // read at each pause or resume, not at subscription.
    PauseSubscription() = Engine::Application::AddPauseListener(
        [center](bool paused) { LocalNotificationPlanner::OnPause(*center, paused, GameClock::GetNow()); });
}

void OuterServices::InitializePurchases()
{
    Engine::Log::Info("PurchaseService initialized (no store on this platform)");
}

void OuterServices::StartAfterSignIn(const std::string& displayUserId)
{
    Engine::Log::Info("SceneValidator watches pause and resume");
    Engine::Log::Info("Advertisement loaded (development countdown)");
    // The back end is set before Start so that the session begins on it.
    AnalyticsService::SetBackend(
        std::make_shared<JsonLinesAnalytics>(SettingPath("analytics.file", "analytics.jsonl")));
    AnalyticsService::Start(displayUserId, VersionService::AppVersion());
    Engine::Log::Info("GameAnalytics initialized, custom id " + displayUserId);
    Engine::Log::Info("AppAnalytics and messaging activated, user id " + displayUserId);
    Engine::Log::Info("InstallAttribution activated (not on this platform)");
}

} // namespace Tessel
