#include "services/Resource/ResourceVersion.h"

#include "delivery/Utility/PathUtility.h"

#include "engine/Files/Settings.h"
#include "engine/Log/Log.h"

namespace Tessel
{

ResourceVersion::ResourceVersion(VersionCache& versionCache, PlayerCache& playerCache, std::string appVersion)
    : _versionCache(versionCache), _playerCache(playerCache), _appVersion(std::move(appVersion))
{
}

std::string ResourceVersion::BuildHash() const
{
    for (const auto& row : _versionCache.Entities<ResourceInfoEntity>())
    {
        if (row.AppVersion == _appVersion)
        {
            return row.AndroidResVersion;
        }
    }
    Engine::Log::Info("ResourceInfo entity not found.App version : " + _appVersion);
    return {};
}

std::string ResourceVersion::CdnBaseUrl()
{
    return Engine::Settings::Instance().GetString("delivery.cdnBaseUrl", "http://127.0.0.1:8080");
}

std::string ResourceVersion::RemoteURI(const std::string& rootAlias) const
{
    using Courier::PathUtility;
    auto uri = PathUtility::CombineAssetPath(CdnBaseUrl(), "resources");
    uri = PathUtility::CombineAssetPath(uri, Distribution);
    uri = PathUtility::CombineAssetPath(uri, BuildHash());
    uri = PathUtility::CombineAssetPath(uri, Platform);
    return PathUtility::CombineAssetPath(uri, rootAlias);
}

std::string ResourceVersion::InstalledVersion() const
{
    const auto& info = _playerCache.PlayerInfoEntity();
    return info ? info->CurrentResourceVersion : std::string();
}

bool ResourceVersion::HasVersionDifference()
{
    auto version = BuildHash();
    if (version.empty())
    {
        Engine::Log::Error("invalid master bundle version");
        return false;
    }
    return version != InstalledVersion();
}

void ResourceVersion::RecordInstalled()
{
    StoreInstalled(BuildHash());
}

void ResourceVersion::ForgetInstalled()
{
    StoreInstalled("");
}

void ResourceVersion::StoreInstalled(std::string version)
{
    auto& info = _playerCache.PlayerInfoEntity();
    if (info && info->CurrentResourceVersion == version)
    {
        // Already recorded: a write would only wait for the disk.
        return;
    }
    if (!info)
    {
        info.emplace();
        info->PrimaryIndex = 1;
    }
    info->CurrentResourceVersion = std::move(version);
    _playerCache.SavePlayerInfo();
}

} // namespace Tessel
