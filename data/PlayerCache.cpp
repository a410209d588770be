#include "data/PlayerCache.h"

namespace Tessel
{

namespace
{
template <class TEntity>
void SaveRecord(EntityStore& store, const EntityMeta<TEntity>& meta, const std::optional<TEntity>& record)
{
    store.ReplaceAll(meta, record ? std::span<const TEntity>(&*record, 1) : std::span<const TEntity>(),
                     ReplaceMode::SafeSequential);
}

template <class TEntity>
std::optional<TEntity> LoadRecord(EntityStore& store, const EntityMeta<TEntity>& meta)
{
    auto rows = store.ExecuteSelect(meta);
    return rows.empty() ? std::nullopt : std::optional<TEntity>(std::move(rows.front()));
}

template <class TEntity>
void SaveList(EntityStore& store, const EntityMeta<TEntity>& meta, const std::vector<TEntity>& rows)
{
    store.ReplaceAll(meta, std::span<const TEntity>(rows), ReplaceMode::SafeBatch);
}
} // namespace

#define TESSEL_PLAYER_CACHE_Single(Name)                                                                     \
    void PlayerCache::SavePlayer##Name()                                                                     \
    {                                                                                                        \
        SaveRecord(_store, _metas.For<Player##Name>(), _player##Name);                                       \
    }                                                                                                        \
    void PlayerCache::LoadPlayer##Name()                                                                     \
    {                                                                                                        \
        _player##Name = LoadRecord(_store, _metas.For<Player##Name>());                                      \
    }
#define TESSEL_PLAYER_CACHE_List(Name)                                                                       \
    void PlayerCache::SavePlayer##Name##Entities()                                                           \
    {                                                                                                        \
        SaveList(_store, _metas.For<Player##Name>(), _player##Name##Entities);                               \
    }                                                                                                        \
    void PlayerCache::LoadPlayer##Name##Entities()                                                           \
    {                                                                                                        \
        _player##Name##Entities = _store.ExecuteSelect(_metas.For<Player##Name>());                          \
    }
#define TESSEL_TABLE(Name, table, record, spacing) TESSEL_PLAYER_CACHE_##record(Name)
#define TESSEL_COLUMN(Property, column, type, sqlDefault)
#define TESSEL_TABLE_END()
#include "data/tables/PlayerTables.inc"
#undef TESSEL_PLAYER_CACHE_Single
#undef TESSEL_PLAYER_CACHE_List
#undef TESSEL_TABLE

void PlayerCache::LoadAll()
{
#define TESSEL_PLAYER_CACHE_Single(Name) LoadPlayer##Name();
#define TESSEL_PLAYER_CACHE_List(Name) LoadPlayer##Name##Entities();
#define TESSEL_TABLE(Name, table, record, spacing) TESSEL_PLAYER_CACHE_##record(Name)
#include "data/tables/PlayerTables.inc"
#undef TESSEL_PLAYER_CACHE_Single
#undef TESSEL_PLAYER_CACHE_List
#undef TESSEL_TABLE
}

void PlayerCache::Clear()
{
#define TESSEL_PLAYER_CACHE_Single(Name) _player##Name.reset();
#define TESSEL_PLAYER_CACHE_List(Name) _player##Name##Entities.clear();
#define TESSEL_TABLE(Name, table, record, spacing) TESSEL_PLAYER_CACHE_##record(Name)
#include "data/tables/PlayerTables.inc"
#undef TESSEL_PLAYER_CACHE_Single
#undef TESSEL_PLAYER_CACHE_List
#undef TESSEL_TABLE
#undef TESSEL_COLUMN
#undef TESSEL_TABLE_END
}

} // namespace Tessel
