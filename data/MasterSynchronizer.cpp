#include "data/MasterSynchronizer.h"

#include "data/MasterImporter.h"
#include "engine/Log/Log.h"

#include <fmt/format.h>

namespace Tessel
{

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
    auto& model = DataModel::Instance();
    MasterImporter(model.Store(), model.Metas()).Import(file, archive);
}

Engine::Task<MasterSyncResult> MasterSynchronizer::SyncMasterData()
{
    MasterSyncResult result;
    co_await FetchAndWrite(MasterFile::Version, result);
    auto& versionCache = DataModel::VersionCacheInstance();
    versionCache.Clear();
    versionCache.LoadAll();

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
            _versionService.UpdateGameMasterVersion();
            result.GameMasterUpdated = true;
        }
        auto& outgame = DataModel::OutgameCacheInstance();
        outgame.Clear();
        outgame.LoadAll();
        auto& ingame = DataModel::IngameCacheInstance();
        ingame.Clear();
        ingame.LoadAll();
        auto& gacha = DataModel::GachaCacheInstance();
        gacha.Clear();
        gacha.LoadAll();
    }
    result.GameVersion = _versionService.CurrentPlayerVersion().GameVersion;
    Engine::Log::Info("TesselApplicationStarter complete SyncMasterData");
    co_return result;
}

} // namespace Tessel
