#pragma once

#include "data/DataModel.h"

#include <optional>

namespace Tessel
{

// A single player record (one row, id 1) of the player cache, made from `initial` and saved when
// the player has none yet.
template <class TEntity>
TEntity& EnsurePlayerRecord(std::optional<TEntity>& record, void (PlayerCache::*save)(), TEntity initial = {})
{
    if (!record)
    {
        initial.PrimaryIndex = 1;
        record = std::move(initial);
        (DataModel::PlayerCacheInstance().*save)();
    }
    return *record;
}

} // namespace Tessel
