#include "data/VersionService.h"

#include "data/DataModel.h"
#include "data/MasterDataException.h"
#include "data/TimeUtility.h"
#include "engine/Log/Log.h"
#include "engine/Files/Settings.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Tessel
{

VersionService::VersionService()
    : VersionService(DataModel::VersionCacheInstance(), DataModel::PlayerCacheInstance())
{
}

VersionService::VersionService(VersionCache& versionCache, PlayerCache& playerCache)
    : _versionCache(versionCache), _playerCache(playerCache)
{
}

std::string VersionService::AppVersion()
{
    return Engine::Settings::Instance().GetString("app.version", TESSEL_APP_VERSION);
}

void VersionService::Initialize()
{
    if (_playerCache.PlayerVersionEntity())
    {
        return;
    }
    PlayerVersion record;
    record.PrimaryIndex = 1;
    record.AppVersion = "0.0.0";
    record.OldAppVersion = "0.0.0";
    record.GameVersion = 0;
    record.CurrentResourceVersion = "";
    _playerCache.PlayerVersionEntity() = record;
    _playerCache.SavePlayerVersion();
}

PlayerVersion& VersionService::CurrentPlayerVersion() const
{
    auto& record = _playerCache.PlayerVersionEntity();
    if (!record)
    {
        throw std::logic_error(
            "VersionService: the player's version record is missing; call Initialize first");
    }
    return *record;
}

const VersionInfoEntity& VersionService::Version() const
{
    for (const auto& row : _versionCache.Entities<VersionInfoEntity>())
    {
        if (row.PrimaryIndex == 1)
        {
            return row;
        }
    }
    throw MasterDataException("version_info has no row with id 1");
}

bool VersionService::IsAppVersionUp() const
{
    return AppVersion() != CurrentPlayerVersion().OldAppVersion;
}

void VersionService::RefreshAppVersion()
{
    if (!IsAppVersionUp())
    {
        return;
    }
    CurrentPlayerVersion().OldAppVersion = AppVersion();
    _playerCache.SavePlayerVersion();
    // The review prompt is asked once per application version: an update makes it due again.
    if (auto& info = _playerCache.PlayerInfoEntity(); info && info->EnableReview)
    {
        info->EnableReview = false;
        _playerCache.SavePlayerInfo();
    }
}

bool VersionService::IsForceUpdateAppVersion() const
{
    return !TimeUtility::IsUnlockTargetAppVer(Version().MinVersionAndroid, AppVersion());
}

std::string VersionService::GetAppUpdateLink() const
{
    return Version().ForceUpdateLinkAndroid;
}

bool VersionService::ShouldUpdateGameMaster(bool isCheckEveryTimeUpdate) const
{
    if (IsAppVersionUp())
    {
        Engine::Log::Info("Gameマスタをアプデが必要: アプリのバージョンが上がっているため");
        return true;
    }
    const auto stored = CurrentPlayerVersion().GameVersion;
    const auto& published = Version();
    if (stored < published.GameVersion)
    {
        Engine::Log::Info(fmt::format("Gameマスタのアプデが必要: DL済みのGameマスタが古いため {0} => {1}",
                                      stored, published.GameVersion));
        return true;
    }
    if (isCheckEveryTimeUpdate && published.EveryTimeUpdate == 1)
    {
        Engine::Log::Info("Gameマスタのアプデが必要: Vesionマスタの更新フラグがON");
        return true;
    }
    Engine::Log::Info("Gameマスタのアプデは必要ありません");
    return false;
}

void VersionService::UpdateGameMasterVersion()
{
    CurrentPlayerVersion().GameVersion = Version().GameVersion;
    _playerCache.SavePlayerVersion();
}

} // namespace Tessel
