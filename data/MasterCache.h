#pragma once

#include "data/EntityStore.h"
#include "data/TableMetas.h"

#include <tuple>
#include <vector>

namespace Tessel
{

// The rows of a group of master tables (one master file) in memory. The master-data
// synchronisation writes the tables and then calls LoadAll to reload them. Main thread only.
template <class TList> class MasterCache;

template <class... TEntity> class MasterCache<TableList<TEntity...>>
{
public:
    MasterCache(EntityStore& store, const TableMetas& metas) : _store(store), _metas(metas) {}

    // Forgets every row.
    void Clear() { _entities = {}; }

    // Reads every row of each table. On failure it throws and keeps the rows it held.
    void LoadAll()
    {
        std::tuple<std::vector<TEntity>...> loaded{_store.ExecuteSelect(_metas.template For<TEntity>())...};
        _entities = std::move(loaded);
    }

    template <class T> const std::vector<T>& Entities() const { return std::get<std::vector<T>>(_entities); }

private:
    EntityStore& _store;
    const TableMetas& _metas;
    std::tuple<std::vector<TEntity>...> _entities;
};

using VersionCache = MasterCache<VersionTables>;
using OutgameCache = MasterCache<OutgameTables>;
using IngameCache = MasterCache<IngameTables>;
using GachaCache = MasterCache<GachaTables>;

} // namespace Tessel
