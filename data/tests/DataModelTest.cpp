/*
 * Runs the data model against a real database in a temporary folder and follows records from the
 * caches to the store and back. The model and its caches are singletons that outlive a test, so
 * the fixture points them at a new folder first and empties them afterwards. The tests clear or
 * reload a cache before checking it wherever the answer has to come from the database.
 */
#include "data/DataModel.h"

#include "data/tests/support/TempFolder.h"
#include "engine/Files/Paths.h"
#include "engine/Files/Settings.h"
#include "engine/Log/TestLogSink.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Tessel;
using ::testing::HasSubstr;

class DataModelTest : public ::testing::Test
{
protected:
    DataModelTest()
    {
        // A folder that does not exist yet: connecting creates it.
        Engine::Paths::SetPersistentDataPath(folder.Path() / "persistent");
        Engine::Settings::Instance().Set("database.key", "data-model-test-key");
    }
    ~DataModelTest() override
    {
        // Runs before the members are destroyed, so the database is closed while its folder still
        // exists. The caches are cleared because the next test gets the same instances.
        model.Close();
        model.PlayerCacheInstance().Clear();
        model.OutgameCacheInstance().Clear();
        Engine::Settings::Instance().Set("database.key", nullptr);
    }

    Testing::TempFolder folder;
    DataModel& model = DataModel::Instance();
};

TEST_F(DataModelTest, ConnectDBCreatesEveryTableOnceAndCanConnectAgain)
{
    Engine::ScopedTestLog log;
    auto first = model.ConnectDB();
    // In a new folder no table exists yet, so the number created equals the number of metas.
    EXPECT_EQ(first.Created.size(), model.Metas().All().size());
    EXPECT_TRUE(first.Upgraded.empty());
    EXPECT_EQ(log->Messages(), (std::vector<std::string>{"Call BindAllMeta Start", "Call BindAllMeta End"}));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "persistent" / "Master.db"));

    auto again = model.ConnectDB();
    EXPECT_TRUE(again.Created.empty());
    EXPECT_TRUE(again.Unresolved.empty());
}

TEST_F(DataModelTest, APlayerRecordIsAbsentUntilSavedAndSavingTheEmptyRecordRemovesIt)
{
    model.ConnectDB();
    auto& cache = DataModel::PlayerCacheInstance();
    cache.LoadAll();
    EXPECT_FALSE(cache.PlayerVersionEntity().has_value());

    PlayerVersion version;
    version.AppVersion = "1.2.0";
    version.GameVersion = 7;
    cache.PlayerVersionEntity() = version;
    cache.SavePlayerVersion();
    // Without this the checks below could pass on the record still held in memory.
    cache.Clear();
    model.ConnectDB();
    cache.LoadAll();
    ASSERT_TRUE(cache.PlayerVersionEntity().has_value());
    EXPECT_EQ(cache.PlayerVersionEntity()->AppVersion, "1.2.0");
    EXPECT_EQ(cache.PlayerVersionEntity()->GameVersion, 7);
    // Not set above, so this is the member's default, stored and read back with the rest.
    EXPECT_EQ(cache.PlayerVersionEntity()->CurrentResourceVersion, "0");

    cache.PlayerVersionEntity()->PrimaryIndex = 2;
    // A single record must have PrimaryIndex 1. The save throws and the stored row stays, so
    // loading again puts index 1 back in the cache.
    EXPECT_THROW(cache.SavePlayerVersion(), DatabaseException);
    cache.LoadPlayerVersion();
    EXPECT_EQ(cache.PlayerVersionEntity()->PrimaryIndex, 1);

    cache.PlayerVersionEntity().reset();
    cache.SavePlayerVersion();
    cache.LoadPlayerVersion();
    EXPECT_FALSE(cache.PlayerVersionEntity().has_value());
}

TEST_F(DataModelTest, SavingAPlayerListStoresExactlyTheList)
{
    model.ConnectDB();
    auto& cache = DataModel::PlayerCacheInstance();
    auto& stages = cache.PlayerStageEntities();
    for (int id = 1; id <= 3; ++id)
    {
        auto& stage = stages.emplace_back();
        stage.PrimaryIndex = id;
        stage.StageId = 100 + id;
        stage.Star = id;
    }
    cache.SavePlayerStageEntities();
    // Removes id 2 from the middle. The second save must delete its row too; writing just the two
    // remaining rows over the old ones would leave three in the table.
    stages.erase(stages.begin() + 1);
    cache.SavePlayerStageEntities();

    cache.Clear();
    EXPECT_TRUE(cache.PlayerStageEntities().empty());
    cache.LoadPlayerStageEntities();
    ASSERT_EQ(cache.PlayerStageEntities().size(), 2u);
    EXPECT_EQ(cache.PlayerStageEntities()[0].StageId, 101);
    EXPECT_EQ(cache.PlayerStageEntities()[1].StageId, 103);
    EXPECT_EQ(cache.PlayerStageEntities()[1].Star, 3);
}

TEST_F(DataModelTest, MasterCachesReloadWhatTheStoreHoldsAndKeepTheirRowsWhenAReloadFails)
{
    model.ConnectDB();
    std::vector<AnnounceEntity> announces(2);
    announces[0].Title = "Spring event";
    announces[1].PrimaryIndex = 2;
    announces[1].Title = "Maintenance";
    // Written straight to the store, so the cache knows nothing of these rows until LoadAll. The
    // second row has its own PrimaryIndex because SafeBatch refuses duplicates.
    model.Store().Replace(model.Metas().For<AnnounceEntity>(), std::span<const AnnounceEntity>(announces),
                          ReplaceMode::SafeBatch);

    auto& outgame = DataModel::OutgameCacheInstance();
    EXPECT_TRUE(outgame.Entities<AnnounceEntity>().empty());
    outgame.LoadAll();
    ASSERT_EQ(outgame.Entities<AnnounceEntity>().size(), 2u);
    EXPECT_EQ(outgame.Entities<AnnounceEntity>()[1].Title, "Maintenance");

    // Breaks one of the tables that LoadAll reads, so the reload fails while the announce rows are
    // already cached; both must still be there afterwards.
    model.Store().Execute("DROP TABLE word;");
    try
    {
        outgame.LoadAll();
        ADD_FAILURE() << "loading a missing table did not fail";
    }
    catch (const DatabaseException& e)
    {
        EXPECT_THAT(e.what(), HasSubstr("fail LoadEntities, word: "));
        EXPECT_THAT(e.what(), HasSubstr("no such table: word"));
    }
    EXPECT_EQ(outgame.Entities<AnnounceEntity>().size(), 2u);

    outgame.Clear();
    EXPECT_TRUE(outgame.Entities<AnnounceEntity>().empty());
}
