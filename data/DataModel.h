#pragma once

#include "data/EntityStore.h"
#include "data/MasterCache.h"
#include "data/PlayerCache.h"
#include "data/TableMetas.h"

#include <string>
#include <vector>

namespace Tessel
{

// What connecting prepared, by table name.
struct ConnectReport
{
    std::vector<std::string> Created;
    std::vector<std::string> Upgraded;
    // Tables whose columns adding columns cannot fix (logged as errors, left as they are).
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
    // Start" / "Call BindAllMeta End") and prepares every table.
    ConnectReport ConnectDB();
    void Close();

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
