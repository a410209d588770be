/*
 * Checks that VantorSettings falls back to built-in values, takes overrides from Engine::Settings
 * and refuses values out of range. Set stores what it is given; the check comes when a
 * VantorSettings getter or CreateConfig reads it. The store is one shared instance, so both tests
 * empty it before they start and again when they end.
 */
#include "server_client/VantorSettings.h"

#include "engine/Files/Settings.h"
#include "engine/Log/ProcessLogger.h"

#include <gtest/gtest.h>

using ZQ::Vantor::VantorSettings;

namespace
{
struct SettingsGuard
{
    // Runs also when a test throws or returns early, so its overrides do not reach later tests.
    ~SettingsGuard() { Engine::Settings::Instance().Clear(); }
};
} // namespace

TEST(VantorSettingsTest, BuiltInDefaultsHoldUntilSettingsOverrideThem)
{
    SettingsGuard guard;
    auto& settings = Engine::Settings::Instance();
    settings.Clear();
    EXPECT_EQ(VantorSettings::PlatformId(), 2);
    EXPECT_EQ(VantorSettings::MaxRetryCount(), 3);
    EXPECT_EQ(VantorSettings::RetryIntervalMilliseconds(), 1000);
    EXPECT_DOUBLE_EQ(VantorSettings::TimeoutSeconds(), 10);
    EXPECT_EQ(VantorSettings::CaFile(), "");
    const auto builtIn = VantorSettings::ServerKey();
    EXPECT_EQ(builtIn, VantorSettings::BuiltInServerKey());
    EXPECT_EQ(builtIn.size(), 32u);

    settings.Set("server.serverKey", "override");
    settings.Set("server.maxRetryCount", 0);
    settings.Set("server.baseUrl", "https://example.test");
    EXPECT_EQ(VantorSettings::ServerKey(), "override");
    EXPECT_EQ(VantorSettings::MaxRetryCount(), 0);
    EXPECT_EQ(VantorSettings::BaseUrl(), "https://example.test");
    // 2^40 needs more than 32 bits, and the read raises an error instead of cutting it down.
    settings.Set("server.platformId", 1LL << 40);
    EXPECT_THROW(VantorSettings::PlatformId(), Engine::SettingsError);
}

TEST(VantorSettingsTest, TimeOutsAndAnswerLimitsOutOfRangeAreRefusedWhenRead)
{
    SettingsGuard guard;
    auto& settings = Engine::Settings::Instance();
    settings.Clear();
    EXPECT_EQ(VantorSettings::MaxAnswerBytes(), 4u * 1024 * 1024);
    // 0.0009 is refused and 0.001 accepted: 0.9 milliseconds would truncate to a time-out of zero
    // whole milliseconds.
    for (const double seconds : {0.0, -1.0, 1e-300, 0.0009, 601.0, 1e12})
    {
        settings.Set("server.timeoutSeconds", seconds);
        EXPECT_THROW(VantorSettings::TimeoutSeconds(), Engine::SettingsError) << seconds;
        EXPECT_THROW(VantorSettings::CreateConfig(std::make_shared<Engine::ProcessLogger>()),
                     Engine::SettingsError);
    }
    settings.Set("server.timeoutSeconds", 0.001);
    EXPECT_EQ(VantorSettings::CreateConfig(std::make_shared<Engine::ProcessLogger>()).Timeout(),
              std::chrono::milliseconds(1));
    settings.Set("server.timeoutSeconds", 0.5);
    EXPECT_DOUBLE_EQ(VantorSettings::TimeoutSeconds(), 0.5);
    // The last value is one byte above 2^30; the others are zero and negative.
    for (const long long bytes : {0LL, -5LL, (1LL << 30) + 1})
    {
        settings.Set("server.maxAnswerBytes", bytes);
        EXPECT_THROW(VantorSettings::MaxAnswerBytes(), Engine::SettingsError) << bytes;
    }
    settings.Set("server.maxAnswerBytes", 1000);
    EXPECT_EQ(VantorSettings::CreateConfig(std::make_shared<Engine::ProcessLogger>()).MaxAnswerBytes(),
              1000u);
}
