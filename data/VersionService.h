#pragma once

#include "data/MasterCache.h"
#include "data/PlayerCache.h"

#include <string>

namespace Tessel
{

// The application version and the master-data version: compares the published version file
// (VersionInfoEntity row 1, `Version`) with the player's version record (PlayerVersion) and the
// application version (the setting "app.version"). Reads the caches; Initialize must run once
// the player cache is loaded and before the other members. Main thread only.
class VersionService
{
public:
    VersionService();
    VersionService(VersionCache& versionCache, PlayerCache& playerCache);

    // The setting "app.version", else the version this build was made as.
    static std::string AppVersion();

    // Creates and saves the player's version record when there is none: PrimaryIndex 1,
    // AppVersion and OldAppVersion "0.0.0", GameVersion 0, CurrentResourceVersion "".
    void Initialize();

    // The application version differs from the one stored at the last refresh.
    bool IsAppVersionUp() const;
    // When IsAppVersionUp, stores the application version as OldAppVersion and saves the record,
    // and resets the review prompt (PlayerInfo.EnableReview, set once the prompt was handled for a
    // version) to its initial false, saving the player's info record when it exists.
    void RefreshAppVersion();

    // The application is older than the published minimum (min_version_android).
    bool IsForceUpdateAppVersion() const;
    // The store page to update from (force_update_link_android).
    std::string GetAppUpdateLink() const;

    // Whether the outgame, ingame and gacha files must be downloaded; the first rule that holds
    // decides and is logged: the application version went up; the stored game version is lower
    // than the published one; isCheckEveryTimeUpdate and the version file's every_time_update is 1;
    // otherwise no update.
    bool ShouldUpdateGameMaster(bool isCheckEveryTimeUpdate) const;
    // Stores the published game version in the player's record and saves it.
    void UpdateGameMasterVersion();

    // Row 1 of version_info. Throws MasterDataException when the version file had no such row.
    const VersionInfoEntity& Version() const;
    // Throws std::logic_error before Initialize.
    PlayerVersion& CurrentPlayerVersion() const;

private:
    VersionCache& _versionCache;
    PlayerCache& _playerCache;
};

} // namespace Tessel
