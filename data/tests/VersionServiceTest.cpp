/*
 * Drives the version service through two caches that sit on one store. Published version data is
 * written to the store and loaded into one cache, while the player's version record and review
 * flag live in the other. The application's own version comes from the process-wide settings, so a
 * test simulates an application update by setting "app.version" between calls. Most checks load
 * the player cache again first, so that they see what the service saved and not just what it holds
 * in memory.
 */
#include "data/VersionService.h"

#include "data/MasterDataException.h"
#include "data/tests/support/StoreFixture.h"
#include "engine/Files/Settings.h"
#include "engine/Log/TestLogSink.h"

#include <gtest/gtest.h>

using namespace Tessel;

class VersionServiceTest : public Testing::StoreFixture
{
protected:
    // Members are constructed before this body runs, so the caches and the service exist before
    // the store has its tables. Loading therefore waits until a test asks for it.
    VersionServiceTest()
    {
        Open();
        for (const auto* meta : metas.All())
        {
            store.CreateTable(*meta);
        }
        Engine::Settings::Instance().Set("app.version", "1.2.0");
    }
    // The settings instance outlives the fixture, so a version left in it would carry over into
    // later tests.
    ~VersionServiceTest() override { Engine::Settings::Instance().Set("app.version", nullptr); }

    void Publish(int gameVersion, const std::string& minVersion, int everyTimeUpdate)
    {
        VersionInfoEntity row;
        row.GameVersion = gameVersion;
        row.MinVersionAndroid = minVersion;
        row.ForceUpdateLinkAndroid = "https://store.example/tessel";
        row.EveryTimeUpdate = everyTimeUpdate;
        store.ReplaceAll(Meta<VersionInfoEntity>(), std::span<const VersionInfoEntity>(&row, 1),
                         ReplaceMode::SafeBatch);
        // The service reads the version data through the cache, so the new row must be loaded
        // after it is written.
        versionCache.LoadAll();
    }

    // The service is built from the two caches, so they must be declared before it; they are then
    // also destroyed after it.
    VersionCache versionCache{store, metas};
    PlayerCache playerCache{store, metas};
    VersionService service{versionCache, playerCache};
    Engine::ScopedTestLog log;
};

TEST_F(VersionServiceTest, InitializeCreatesTheVersionRecordOnlyWhenThereIsNone)
{
    // Without a version record there is nothing to compare with, and the call throws instead of
    // answering false.
    EXPECT_THROW(service.IsAppVersionUp(), std::logic_error);
    service.Initialize();
    playerCache.LoadPlayerVersion();
    ASSERT_TRUE(playerCache.PlayerVersionEntity());
    const auto record = *playerCache.PlayerVersionEntity();
    EXPECT_EQ(record.PrimaryIndex, 1);
    EXPECT_EQ(record.AppVersion, "0.0.0");
    EXPECT_EQ(record.OldAppVersion, "0.0.0");
    EXPECT_EQ(record.GameVersion, 0);
    EXPECT_EQ(record.CurrentResourceVersion, "");

    // A second Initialize that wrote the record anew would put this 4 back to 0.
    playerCache.PlayerVersionEntity()->GameVersion = 4;
    playerCache.SavePlayerVersion();
    service.Initialize();
    playerCache.LoadPlayerVersion();
    EXPECT_EQ(playerCache.PlayerVersionEntity()->GameVersion, 4);
}

TEST_F(VersionServiceTest, RefreshAppVersionStoresTheApplicationVersionOnce)
{
    service.Initialize();
    // The new record holds 0.0.0 and the application is 1.2.0, so it counts as updated until
    // RefreshAppVersion stores 1.2.0.
    EXPECT_TRUE(service.IsAppVersionUp());
    service.RefreshAppVersion();
    EXPECT_FALSE(service.IsAppVersionUp());
    playerCache.LoadPlayerVersion();
    EXPECT_EQ(playerCache.PlayerVersionEntity()->OldAppVersion, "1.2.0");

    Engine::Settings::Instance().Set("app.version", "1.3.0");
    EXPECT_TRUE(service.IsAppVersionUp());
}

TEST_F(VersionServiceTest, AnApplicationUpdateResetsTheReviewPromptAndNothingElseDoes)
{
    service.Initialize();
    // Stores 1.2.0 first; otherwise the next call would itself count as an update from 0.0.0 and
    // reset the flag.
    service.RefreshAppVersion();
    PlayerInfo info;
    info.EnableReview = true;
    info.LoginCount = 7;
    playerCache.PlayerInfoEntity() = info;
    playerCache.SavePlayerInfo();

    service.RefreshAppVersion(); // the same version: the prompt stays handled
    playerCache.LoadPlayerInfo();
    EXPECT_TRUE(playerCache.PlayerInfoEntity()->EnableReview);

    Engine::Settings::Instance().Set("app.version", "1.3.0");
    service.RefreshAppVersion();
    playerCache.LoadPlayerInfo();
    EXPECT_FALSE(playerCache.PlayerInfoEntity()->EnableReview);
    // The reset touches only the flag: the login count in the same row is still 7.
    EXPECT_EQ(playerCache.PlayerInfoEntity()->LoginCount, 7);
}

TEST_F(VersionServiceTest, TheFirstRuleThatHoldsDecidesTheGameMasterUpdateAndIsLogged)
{
    struct Case
    {
        const char* name;
        bool appVersionUp;
        int stored;
        int published;
        int everyTimeUpdate;
        bool checkEveryTime;
        bool update;
        const char* log;
    };
    // The rules are tried in order: application version, older game master, update flag. The
    // second case also has its flag on, yet logs the version reason, which proves the order. The
    // flag counts only when checkEveryTime is true, and a stored version above the published one,
    // 4 against 3, asks for no update.
    const Case cases[] = {
        {"application updated", true, 3, 3, 0, true, true,
         "Gameマスタをアプデが必要: アプリのバージョンが上がっているため"},
        {"older game master", false, 2, 3, 1, true, true,
         "Gameマスタのアプデが必要: DL済みのGameマスタが古いため 2 => 3"},
        {"update flag", false, 3, 3, 1, true, true, "Gameマスタのアプデが必要: Vesionマスタの更新フラグがON"},
        {"update flag unchecked", false, 3, 3, 1, false, false, "Gameマスタのアプデは必要ありません"},
        {"newer stored version", false, 4, 3, 0, true, false, "Gameマスタのアプデは必要ありません"},
        {"nothing new", false, 3, 3, 0, true, false, "Gameマスタのアプデは必要ありません"},
    };
    service.Initialize();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // This is a reference to the cached record, so the changes below reach the service without
        // being saved.
        auto& record = service.CurrentPlayerVersion();
        // The application is 1.2.0 here, so a stored 1.1.0 makes it look updated and 1.2.0 does
        // not.
        record.OldAppVersion = c.appVersionUp ? "1.1.0" : "1.2.0";
        record.GameVersion = c.stored;
        Publish(c.published, "", c.everyTimeUpdate);
        // Cleared just before the call, so the comparison sees the one message of this decision.
        log->Clear();
        EXPECT_EQ(service.ShouldUpdateGameMaster(c.checkEveryTime), c.update);
        EXPECT_EQ(log->Messages(), std::vector<std::string>{c.log});
    }

    Publish(7, "", 0);
    // Copies the published number, 7, into the player's record and saves it, as the reload shows.
    service.UpdateGameMasterVersion();
    playerCache.LoadPlayerVersion();
    EXPECT_EQ(playerCache.PlayerVersionEntity()->GameVersion, 7);
}

TEST_F(VersionServiceTest, AnApplicationBelowTheMinimumMustBeUpdated)
{
    service.Initialize();
    // A version equal to the minimum is enough. 1.10.0 is above 1.2.0 because 10 is compared with
    // 2 as a number, and a minimum that is no version forces nothing.
    for (const auto& [minimum, force] : std::vector<std::pair<std::string, bool>>{
             {"1.2.0", false}, {"1.2.1", true}, {"1.10.0", true}, {"", false}, {"null", false}})
    {
        SCOPED_TRACE(minimum);
        Publish(1, minimum, 0);
        EXPECT_EQ(service.IsForceUpdateAppVersion(), force);
    }
    EXPECT_EQ(service.GetAppUpdateLink(), "https://store.example/tessel");

    store.Execute("DELETE FROM version_info;");
    // The cache would still hold the deleted row without this load. With no row at all the check
    // throws rather than answering false.
    versionCache.LoadAll();
    EXPECT_THROW(service.IsForceUpdateAppVersion(), MasterDataException);
}
