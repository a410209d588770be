#pragma once

#include "data/DataModel.h"
#include "data/MasterAPI.h"
#include "data/VersionService.h"
#include "engine/Tasks/Task.h"

#include <functional>
#include <string>
#include <vector>

namespace Tessel
{

// What a master-data synchronisation did.
struct MasterSyncResult
{
    // The application is older than the published minimum: nothing past the version file was
    // fetched and the caller shows the update popup with UpdateLink.
    bool ForceUpdate = false;
    std::string UpdateLink;
    // The outgame, ingame and gacha files were downloaded and written.
    bool GameMasterUpdated = false;
    // The player's stored game version afterwards.
    int GameVersion = 0;
    // The master files downloaded, in order.
    std::vector<MasterFile> Fetched;
};

// The start-up master-data synchronisation into DataModel's database and caches, run once the database is
// connected, the player cache is loaded and the version service is initialised:
//   1. download "version", write its tables and its cache;
//   2. when the application must be updated, log it and complete (ForceUpdate);
//   3. when ShouldUpdateGameMaster(true): download and write "outgame", "ingame", "gacha" and
//      their caches, one after another, then UpdateGameMasterVersion;
//   4. otherwise reload the outgame, ingame and gacha caches from the database; log
//      "TesselApplicationStarter complete SyncMasterData".
// A cache is built from the rows as they are imported, and takes them once its file is
// committed: the same rows, in the same order, as a reload would read.
// A failed download, archive or import fails the task. Each file is written in one transaction,
// so a file that fails leaves its tables as they were; the stored game version only advances once
// all three files are written, so the next start downloads them again. Main thread only; the
// synchroniser must outlive the task.
class MasterSynchronizer
{
public:
    MasterSynchronizer(VersionService& versionService, MasterAPI api);

    // Called when a file's download starts, e.g. to show progress.
    void SetOnFetch(std::function<void(MasterFile)> onFetch) { _onFetch = std::move(onFetch); }

    Engine::Task<MasterSyncResult> SyncMasterData();

private:
    Engine::Task<void> FetchAndWrite(MasterFile file, MasterSyncResult& result);

    VersionService& _versionService;
    MasterAPI _api;
    std::function<void(MasterFile)> _onFetch;
};

} // namespace Tessel
