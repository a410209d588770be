/*
 * Follows a resource version from the published table to the installed record. Publish writes rows
 * and reloads the version cache, ResourceVersion picks the row of its app version 1.2.0, and the
 * difference check compares that row's hash with the one stored for the player. The tests cover
 * the lookup, recording and forgetting, the avoided second write, and a table without a matching
 * row.
 */
#include "services/Resource/ResourceVersion.h"

#include "data/tests/support/StoreFixture.h"
#include "engine/Files/Settings.h"
#include "engine/Log/TestLogSink.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace Tessel;

class ResourceVersionTest : public Testing::StoreFixture
{
protected:
    ResourceVersionTest()
    {
        // The store has to be open and the tables created before Publish or RecordInstalled can
        // write rows.
        Open();
        for (const auto* meta : metas.All())
        {
            store.CreateTable(*meta);
        }
        Engine::Settings::Instance().Set("delivery.cdnBaseUrl", "https://cdn.example/");
    }
    // The settings outlive the fixture, so the address is taken out again for later tests.
    ~ResourceVersionTest() override { Engine::Settings::Instance().Set("delivery.cdnBaseUrl", nullptr); }

    // Replaces the whole table, so an earlier call's rows are gone. The iOS value gets a prefix,
    // "ios-9" beside "9", so that reading the wrong column would show.
    void Publish(std::vector<std::pair<std::string, std::string>> versions)
    {
        std::vector<ResourceInfoEntity> rows;
        for (const auto& [app, android] : versions)
        {
            ResourceInfoEntity row;
            row.PrimaryIndex = static_cast<std::int32_t>(rows.size() + 1);
            row.AppVersion = app;
            row.AndroidResVersion = android;
            row.IosResVersion = "ios-" + android;
            rows.push_back(row);
        }
        store.ReplaceAll(Meta<ResourceInfoEntity>(), std::span<const ResourceInfoEntity>(rows),
                         ReplaceMode::SafeBatch);
        // The version object reads through this cache and would otherwise still see the rows of
        // the previous call.
        versionCache.LoadAll();
    }

    VersionCache versionCache{store, metas};
    PlayerCache playerCache{store, metas};
    // Declared after the two caches because it is built from them.
    ResourceVersion version{versionCache, playerCache, "1.2.0"};
    Engine::ScopedTestLog log;
};

TEST_F(ResourceVersionTest, TheRunningVersionsRowGivesTheBuildHashAndTheServerFolder)
{
    // The older row comes first, so taking the first row instead of the matching one would give
    // "7".
    Publish({{"1.1.0", "7"}, {"1.2.0", "9"}});
    EXPECT_EQ(version.BuildHash(), "9");
    EXPECT_EQ(version.RemoteURI("AssetBundle"), "https://cdn.example/resources/prd/9/android/AssetBundle");
}

TEST_F(ResourceVersionTest, DiffersUntilTheVersionIsRecordedAsInstalled)
{
    Publish({{"1.2.0", "9"}});
    EXPECT_TRUE(version.HasVersionDifference());
    version.RecordInstalled();
    // Loads the player row again from the store, so the check sees what was written.
    playerCache.LoadPlayerInfo();
    EXPECT_EQ(playerCache.PlayerInfoEntity()->CurrentResourceVersion, "9");
    EXPECT_FALSE(version.HasVersionDifference());
    Publish({{"1.2.0", "10"}});
    EXPECT_TRUE(version.HasVersionDifference());
    version.RecordInstalled();
    version.ForgetInstalled();
    EXPECT_TRUE(version.HasVersionDifference());
}

TEST_F(ResourceVersionTest, RecordingTheInstalledVersionAgainLeavesTheFileUntouched)
{
    // Every written page is encrypted anew, so any write changes the file's bytes.
    auto bytes = [this]
    {
        std::ifstream in(DatabasePath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    Publish({{"1.2.0", "9"}});
    version.RecordInstalled();
    auto written = bytes();
    version.RecordInstalled();
    EXPECT_EQ(bytes(), written);
    Publish({{"1.2.0", "10"}});
    // Publish writes to the same file, so the bytes are read again here; otherwise its write alone
    // would make the last check pass.
    written = bytes();
    version.RecordInstalled();
    EXPECT_NE(bytes(), written);
}

TEST_F(ResourceVersionTest, WithoutARowForTheRunningVersionThereIsNoDifference)
{
    Publish({{"1.1.0", "7"}});
    EXPECT_EQ(version.BuildHash(), "");
    EXPECT_TRUE(log->Contains(Engine::LogType::Log, "ResourceInfo entity not found.App version : 1.2.0"));
    // This call has to come before the next check, which looks for the error it logs.
    EXPECT_FALSE(version.HasVersionDifference());
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "invalid master bundle version"));
}
