#pragma once

#include "data/DataModel.h"
#include "data/MasterPacker.h"
#include "data/MasterSynchronizer.h"
#include "data/tests/support/MasterFileServer.h"
#include "data/tests/support/TempFolder.h"
#include "engine/Files/Paths.h"
#include "engine/Tasks/RunningTask.h"
#include "engine/Files/Settings.h"
#include "engine/tests/support/LoopFixture.h"

#include <map>
#include <optional>

namespace Tessel::Testing
{

// The process-wide data model on a database in a fresh folder, the sample master files packed
// from content/master and served over loopback, and the start-up steps around the
// synchronisation. Start() stands for a new start of the application on the same data folder.
class MasterSyncFixture : public LoopFixture
{
protected:
    // Frames are cheap and the server answers from its own threads in real time.
    static constexpr int NetworkFrames = 5'000'000;

    MasterSyncFixture()
    {
        Engine::Paths::SetPersistentDataPath(folder.Path() / "data");
        Engine::Paths::SetTemporaryCachePath(folder.Path() / "cache");
        Engine::Settings::Instance().Set("database.key", "master-sync-test-key");
        MasterPacker(MasterFileCipher::FromSettings())
            .PackDirectory(TESSEL_SOURCE_DIR "/content/master", Packed());
        server.PutFolder(Packed());
    }
    ~MasterSyncFixture() override
    {
        Stop();
        Engine::Settings::Instance().Clear();
    }

    std::filesystem::path Packed() const { return folder.Path() / "packed"; }

    // Connects the database, loads the player's records and initialises the version service.
    void Start()
    {
        Stop();
        model.ConnectDB();
        DataModel::PlayerCacheInstance().LoadAll();
        versionService.emplace();
        versionService->Initialize();
    }

    // Runs the synchronisation to its end; rethrows its failure. While the server holds a
    // request back, frames advance 10 s each, so the download's time-out comes in a few hundred
    // frames. On success the stored application version is refreshed, as the start-up does next.
    MasterSyncResult Sync()
    {
        MasterSynchronizer synchronizer(*versionService, MasterAPI(server.BaseUrl()));
        auto running = Engine::StartTask(synchronizer.SyncMasterData());
        for (int frame = 0; !running.IsDone() && frame < NetworkFrames; ++frame)
        {
            loop.RunFrame(server.IsHolding() ? 10.0f : Engine::FrameLoop::DefaultDeltaTime);
        }
        EXPECT_TRUE(running.IsDone());
        auto result = running.Result();
        versionService->RefreshAppVersion();
        return result;
    }

    // Every row of every table, by table name.
    std::map<std::string, std::vector<std::vector<ColumnValue>>> Snapshot()
    {
        std::map<std::string, std::vector<std::vector<ColumnValue>>> tables;
        for (const auto* meta : model.Metas().All())
        {
            tables[std::string(meta->TableName())] = model.Store().SelectValues(*meta);
        }
        return tables;
    }

    long long Rows(const TableMeta& meta) { return model.Store().CountRows(meta); }
    template <class TEntity> long long Rows() { return Rows(model.Metas().For<TEntity>()); }

    TempFolder folder;
    MasterFileServer server;
    DataModel& model = DataModel::Instance();
    std::optional<VersionService> versionService;

private:
    void Stop()
    {
        model.Close();
        DataModel::PlayerCacheInstance().Clear();
        DataModel::VersionCacheInstance().Clear();
        DataModel::OutgameCacheInstance().Clear();
        DataModel::IngameCacheInstance().Clear();
        DataModel::GachaCacheInstance().Clear();
    }
};

} // namespace Tessel::Testing
