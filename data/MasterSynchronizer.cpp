/*
 * Brings the master data and its caches up to date. The version file is fetched and imported
 * first, then _versionService is asked which path to take: an application that is too old ends
 * with the update link, an outdated game master has its three files fetched and imported one after
 * another, and otherwise the three caches are loaded from the database. FetchAndWrite handles one
 * file, download then import, and notes it in the shared result.
 */
#include "data/MasterSynchronizer.h"

#include "data/MasterImporter.h"
#include "engine/Log/Log.h"

#include <fmt/format.h>

namespace Tessel
{

namespace
{
// Imports the file into the database and builds its cache from the same rows as they are written:
// the rows are never read back, and never held twice.
template <class TCache> void ImportInto(TCache& cache, MasterFile file, const MasterArchive& archive)
{
    auto& model = DataModel::Instance();
    typename TCache::Collector rows(cache);
    // The collector is the import's row sink and gets its Commit once the whole file is written,
    // so an import that throws leaves it uncommitted.
    MasterImporter(model.Store(), model.Metas()).Import(file, archive, &rows);
}

// Loads the cache of the file from the database, as it holds it.
template <class TCache> void Reload(TCache& cache)
{
    cache.Clear();
    cache.LoadAll();
}
} // namespace

MasterSynchronizer::MasterSynchronizer(VersionService& versionService, MasterAPI api)
    : _versionService(versionService), _api(std::move(api))
{
}

Engine::Task<void> MasterSynchronizer::FetchAndWrite(MasterFile file, MasterSyncResult& result)
{
    if (_onFetch)
    {
        _onFetch(file);
    }
    const auto archive = co_await DataModel::FetchMaster(_api.Url(file));
    result.Fetched.push_back(file);
    switch (file)
    {
    case MasterFile::Version:
        ImportInto(DataModel::VersionCacheInstance(), file, archive);
        break;
    case MasterFile::Outgame:
        ImportInto(DataModel::OutgameCacheInstance(), file, archive);
        break;
    case MasterFile::Ingame:
        ImportInto(DataModel::IngameCacheInstance(), file, archive);
        break;
    case MasterFile::Gacha:
        ImportInto(DataModel::GachaCacheInstance(), file, archive);
        break;
    }
}

Engine::Task<MasterSyncResult> MasterSynchronizer::SyncMasterData()
{
    MasterSyncResult result;
    co_await FetchAndWrite(MasterFile::Version, result);

    if (_versionService.IsForceUpdateAppVersion())
    {
        result.ForceUpdate = true;
        result.UpdateLink = _versionService.GetAppUpdateLink();
        Engine::Log::Warning(fmt::format("the application {} is older than the required {}: update from {}",
                                         VersionService::AppVersion(),
                                         _versionService.Version().MinVersionAndroid, result.UpdateLink));
    }
    else
    {
        if (_versionService.ShouldUpdateGameMaster(true))
        {
            for (auto file : {MasterFile::Outgame, MasterFile::Ingame, MasterFile::Gacha})
            {
                co_await FetchAndWrite(file, result);
            }
            // Placed after the loop: an exception from one of the three files skips this call, so
            // the version is not updated for a partly imported game master.
            _versionService.UpdateGameMasterVersion();
            result.GameMasterUpdated = true;
        }
        else
        {
            // No import fills these caches on this path, so they are read from the rows that the
            // database already holds.
            Reload(DataModel::OutgameCacheInstance());
            Reload(DataModel::IngameCacheInstance());
            Reload(DataModel::GachaCacheInstance());
        }
    }
    result.GameVersion = _versionService.CurrentPlayerVersion().GameVersion;
    Engine::Log::Info("TesselApplicationStarter complete SyncMasterData");
    co_return result;
}

} // namespace Tessel
