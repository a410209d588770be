#pragma once

#include "data/EntityStore.h"
#include "data/TableMetas.h"

#include <optional>
#include <vector>

namespace Tessel
{

// The player's tables in memory. A single table is one record, empty until loaded or set
// (Player<Name>Entity()); a list table is a vector (Player<Name>Entities()). Save<Table> writes
// the cached record or list so that the table holds exactly it, atomically; Load<Table> reads
// the table into the cache. Main thread only.
class PlayerCache
{
public:
    PlayerCache(EntityStore& store, const TableMetas& metas) : _store(store), _metas(metas) {}

    // Reads every player table. On failure it throws; tables read before the failure are kept.
    void LoadAll();
    // Forgets every record.
    void Clear();

#define TESSEL_PLAYER_CACHE_Single(Name)                                                                     \
    std::optional<Player##Name>& Player##Name##Entity()                                                      \
    {                                                                                                        \
        return _player##Name;                                                                                \
    }                                                                                                        \
    void SavePlayer##Name();                                                                                 \
    void LoadPlayer##Name();
#define TESSEL_PLAYER_CACHE_List(Name)                                                                       \
    std::vector<Player##Name>& Player##Name##Entities()                                                      \
    {                                                                                                        \
        return _player##Name##Entities;                                                                      \
    }                                                                                                        \
    void SavePlayer##Name##Entities();                                                                       \
    void LoadPlayer##Name##Entities();
#define TESSEL_TABLE(Name, table, record, spacing) TESSEL_PLAYER_CACHE_##record(Name)
#define TESSEL_COLUMN(Property, column, type, sqlDefault)
#define TESSEL_TABLE_END()
#include "data/tables/PlayerTables.inc"
#undef TESSEL_PLAYER_CACHE_Single
#undef TESSEL_PLAYER_CACHE_List
#undef TESSEL_TABLE

private:
    EntityStore& _store;
    const TableMetas& _metas;

#define TESSEL_PLAYER_CACHE_Single(Name) std::optional<Player##Name> _player##Name;
#define TESSEL_PLAYER_CACHE_List(Name) std::vector<Player##Name> _player##Name##Entities;
#define TESSEL_TABLE(Name, table, record, spacing) TESSEL_PLAYER_CACHE_##record(Name)
#include "data/tables/PlayerTables.inc"
#undef TESSEL_PLAYER_CACHE_Single
#undef TESSEL_PLAYER_CACHE_List
#undef TESSEL_TABLE
#undef TESSEL_COLUMN
#undef TESSEL_TABLE_END
};

} // namespace Tessel
