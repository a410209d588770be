#pragma once

#include "delivery/Catalog/IBundleVersionComparable.h"

#include "data/MasterCache.h"
#include "data/PlayerCache.h"

#include <string>

namespace Tessel
{

// The content version of the running application, from the master data's resource_info (the
// row whose app_version is the running version; its Android resource version, this build
// playing the Android build), compared with the version the player's data records as
// installed (player_info.CurrentResourceVersion). It is also the build hash of the content
// server's folders. Reads the caches whenever asked. Main thread only.
class ResourceVersion final : public Courier::IBundleVersionComparable
{
public:
    static constexpr const char* Distribution = "prd";
    static constexpr const char* Platform = "android";

    ResourceVersion(VersionCache& versionCache, PlayerCache& playerCache, std::string appVersion);

    // The content version, or empty with the log "ResourceInfo entity not found.App version : <v>".
    std::string BuildHash() const;
    // The setting "delivery.cdnBaseUrl" + "/resources/prd/<build hash>/android/<alias>".
    std::string RemoteURI(const std::string& rootAlias) const;
    static std::string CdnBaseUrl();

    // The content version differs from the installed one; an empty content version logs the
    // error "invalid master bundle version" and reports no difference.
    bool HasVersionDifference() override;
    // Records the content version as installed in the player's data and saves it (no write
    // when it is recorded already).
    void RecordInstalled();
    // Records that no content is installed (after the downloaded content was deleted).
    void ForgetInstalled();
    std::string InstalledVersion() const;

private:
    void StoreInstalled(std::string version);

    VersionCache& _versionCache;
    PlayerCache& _playerCache;
    std::string _appVersion;
};

} // namespace Tessel
