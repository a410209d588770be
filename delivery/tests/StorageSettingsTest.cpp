/*
 * Checks how CreateConfig turns storage.timeoutSeconds into a time-out: ten seconds when unset,
 * fractions of a second kept, and a SettingsError outside the allowed range.
 */
#include "delivery/Storage/StorageSettings.h"

#include "engine/Files/Settings.h"
#include "engine/Log/ProcessLogger.h"

#include <gtest/gtest.h>

using Courier::StorageSettings;

TEST(StorageSettingsTest, TheTimeOutIsStorageTimeoutSecondsFromAMillisecondToTenMinutes)
{
    auto& settings = Engine::Settings::Instance();
    // The settings are one shared instance, so values left by other tests would hide the default.
    settings.Clear();
    const auto logger = std::make_shared<Engine::ProcessLogger>();
    EXPECT_EQ(StorageSettings::CreateConfig(logger)->Timeout(), std::chrono::seconds(10));
    settings.Set("storage.timeoutSeconds", 2.5);
    EXPECT_EQ(StorageSettings::CreateConfig(logger)->Timeout(), std::chrono::milliseconds(2500));
    settings.Set("storage.timeoutSeconds", 0.001);
    EXPECT_EQ(StorageSettings::CreateConfig(logger)->Timeout(), std::chrono::milliseconds(1));
    // 0.0009 seconds is 0.9 milliseconds, just below the lower limit; 601 is one second above the
    // upper one.
    for (const double seconds : {0.0, 1e-300, 0.0009, -3.0, 601.0})
    {
        settings.Set("storage.timeoutSeconds", seconds);
        EXPECT_THROW(StorageSettings::CreateConfig(logger), Engine::SettingsError) << seconds;
    }
    settings.Clear();
}
