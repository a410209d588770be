#pragma once

#include "data/EntityStore.h"
#include "data/MasterArchive.h"
#include "data/MasterCache.h"
#include "data/PlayerCache.h"
#include "data/TableMetas.h"
#include "engine/Tasks/Task.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Tessel
{

// What connecting prepared, by table name.
struct ConnectReport
{
    std::vector<std::string> Created;
    std::vector<std::string> Upgraded;
    // Master tables whose columns adding columns cannot fix: dropped and created again, empty (their
    // rows are downloaded again).
    std::vector<std::string> Recreated;
    // Player tables whose columns adding columns cannot fix (logged as errors, left as they are).
    std::vector<std::string> Unresolved;
};

// The process-wide local database: the store on "Master.db", the metadata of every table and the
// caches of their rows. The caches stay the same objects for the whole process, so code may keep
// references; ConnectDB may run again (after a data reset) and reopens the file. Main thread only.
class DataModel
{
public:
    static DataModel& Instance();

    static VersionCache& VersionCacheInstance() { return Instance()._versionCache; }
    static OutgameCache& OutgameCacheInstance() { return Instance()._outgameCache; }
    static IngameCache& IngameCacheInstance() { return Instance()._ingameCache; }
    static GachaCache& GachaCacheInstance() { return Instance()._gachaCache; }
    static PlayerCache& PlayerCacheInstance() { return Instance()._playerCache; }

    // Opens "Master.db" in the persistent-data folder, encrypted with the game's key, with action
    // logging off and strict member access on; binds the metadata of every table ("Call BindAllMeta
    // Start" / "Call BindAllMeta End") and prepares every table. A master table that adding columns
    // cannot upgrade is recreated from its description, and the stored game version is set to
    // UnknownGameVersion so that the next synchronisation fetches every master file again; player
    // tables are never dropped.
    ConnectReport ConnectDB();
    void Close();

    // The stored game version after a master table was recreated: lower than any published one.
    static constexpr int UnknownGameVersion = -1;

    // The web-request time-out of a master-file download, in seconds.
    static constexpr double MasterRequestTimeoutSeconds = 3000;

    // Downloads one master file (an HTTP GET with MasterRequestTimeoutSeconds, refused once its
    // decoded bytes pass MasterLimits::DownloadBytes) and completes with its archive (see
    // MasterArchive), the request released. Its JSON text is parsed as it is
    // imported (MasterImporter), piece by piece, so the whole text is never held at once. A failed
    // download, an archive that cannot be read and an archive without data throw
    // MasterDataException naming the address; text that is not JSON fails the import the same way.
    static Engine::Task<MasterArchive> FetchMaster(std::string api);
    // The text of a master file at once: the archive is written to "data.zip" in the
    // temporary-cache folder, its entry list and total size are read from there ("Total bytes:
    // {size}" is logged) and the file is deleted; then the first entry is extracted from the bytes
    // in memory and unscrambled (MasterFileCipher::FromSettings). An archive without entries, or
    // whose first entry is empty, gives the empty string; one that cannot be read, or whose entry
    // holds more than MasterLimits::EntryBytes, throws MasterDataException.
    static std::string GetUnzipData(std::span<const std::uint8_t> binary);

    EntityStore& Store() { return _store; }
    const TableMetas& Metas() const { return _metas; }

    DataModel(const DataModel&) = delete;
    DataModel& operator=(const DataModel&) = delete;

private:
    DataModel();

    EntityStore _store;
    TableMetas _metas;
    VersionCache _versionCache;
    OutgameCache _outgameCache;
    IngameCache _ingameCache;
    GachaCache _gachaCache;
    PlayerCache _playerCache;
};

} // namespace Tessel
