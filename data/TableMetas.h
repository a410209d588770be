#pragma once

#include "data/MasterTables.h"
#include "data/PlayerTables.h"

#include <string_view>
#include <tuple>
#include <vector>

namespace Tessel
{

using AllTables = JoinTableLists<MasterTables, PlayerTables>::type;

// One metadata object for every master and player table. BindAll sets each up with its table
// description and the store's runtime context; until then the statements are empty.
// Not copyable: All() points into the object.
class TableMetas
{
public:
    TableMetas();
    TableMetas(const TableMetas&) = delete;
    TableMetas& operator=(const TableMetas&) = delete;

    void BindAll(const StoreRuntimeContext& context);

    template <class TEntity> const MetaOf<TEntity>& For() const { return std::get<MetaOf<TEntity>>(_metas); }

    // Every table: the master tables by file (version, outgame, ingame, gacha), then the player tables.
    const std::vector<const TableMeta*>& All() const { return _all; }
    // The table of that name, or null.
    const TableMeta* Find(std::string_view tableName) const;

private:
    template <class TList> struct MetaTuple;
    template <class... TEntity> struct MetaTuple<TableList<TEntity...>>
    {
        using type = std::tuple<MetaOf<TEntity>...>;
    };

    typename MetaTuple<AllTables>::type _metas;
    std::vector<const TableMeta*> _all;
};

} // namespace Tessel
