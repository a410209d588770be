/*
 * Checks the outer services through the files they write: notices scheduled when the application
 * pauses and withdrawn when it returns, and the analytics event sent after sign-in. Settings point
 * both files into the test's temporary folder, so this must happen before a service is started.
 */
#include "game/Start/OuterServices.h"

#include "services/Analytics/AnalyticsService.h"
#include "services/Heart/HeartService.h"
#include "services/tests/support/ServiceFixture.h"

#include "engine/Core/Application.h"
#include "engine/Files/Settings.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <fstream>

using namespace Tessel;

namespace
{
class OuterServicesTest : public Testing::ServiceFixture
{
protected:
    OuterServicesTest()
    {
        auto& settings = Engine::Settings::Instance();
        settings.Set("notifications.file", (folder.Path() / "notifications.json").string());
        settings.Set("analytics.file", (folder.Path() / "analytics.jsonl").string());
        HeartService::Init();
        HeartService::InitializeHeart();
    }
    ~OuterServicesTest() override
    {
        // The backend and the settings outlive a test, so both are reset here, before the base
        // fixture is destroyed.
        AnalyticsService::SetBackend(nullptr);
        Engine::Settings::Instance().Clear();
    }

    // Reads the file afresh on every call, so it shows the state after the latest pause or return.
    nlohmann::json Pending() const
    {
        std::ifstream in(folder.Path() / "notifications.json");
        return nlohmann::json::parse(in)["pending"];
    }
};
} // namespace

TEST_F(OuterServicesTest, TheBackgroundSchedulesTheNoticesAndTheReturnCancelsThem)
{
    OuterServices::SubscribePushNotifications();
    OuterServices::SubscribePushNotifications(); // a second start-up replaces the subscription
    // A missing heart gives the full-recovery notice a time to fire at.
    HeartService::UseHeart();

    Engine::Application::SetPaused(true);
    const auto pending = Pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0]["id"], "heart_full");
    EXPECT_EQ(pending[0]["fireAt"], HeartService::LastRecoveryTime());
    Engine::Application::SetPaused(false);
    EXPECT_TRUE(Pending().empty());
}

TEST_F(OuterServicesTest, TheAnalyticsStepSendsTheStartUpEvent)
{
    OuterServices::StartAfterSignIn("SHOWN7");
    std::ifstream in(folder.Path() / "analytics.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    const auto event = nlohmann::json::parse(line);
    EXPECT_EQ(event["event"], "startup");
    EXPECT_EQ(event["userId"], "SHOWN7");
}
