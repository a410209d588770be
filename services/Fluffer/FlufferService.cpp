/*
 * Looks characters up in master data and keeps the player's own in the cached inventory, where
 * character id and skin id together form the key. Additions change only the cache, so a caller can
 * make several and then call SaveInventory once.
 */
#include "services/Fluffer/FlufferService.h"

#include "data/DataModel.h"
#include "services/Player/NextPrimaryIndex.h"
#include "services/Time/TimeText.h"

#include <algorithm>

namespace Tessel
{

std::optional<FlufferEntity> FlufferService::FetchFluffer(int charaId, int skinId)
{
    for (const auto& row : DataModel::OutgameCacheInstance().Entities<FlufferEntity>())
    {
        if (row.CharaId == charaId && row.SkinId == skinId)
        {
            return row;
        }
    }
    return std::nullopt;
}

// This is the cached vector itself, not a copy; a later AddFluffer may move its rows, so
// references to them should not be held across one.
const std::vector<PlayerFlufferInventory>& FlufferService::Inventory()
{
    return DataModel::PlayerCacheInstance().PlayerFlufferInventoryEntities();
}

bool FlufferService::HasFluffer(int charaId, int skinId)
{
    const auto& inventory = DataModel::PlayerCacheInstance().PlayerFlufferInventoryEntities();
    return std::any_of(inventory.begin(), inventory.end(),
                       [&](const auto& row) { return row.CharaId == charaId && row.SkinId == skinId; });
}

bool FlufferService::AddFluffer(int charaId, int skinId, std::int64_t now)
{
    auto& inventory = DataModel::PlayerCacheInstance().PlayerFlufferInventoryEntities();
    for (auto& row : inventory)
    {
        // A duplicate only raises the limit break count. Level, unlock date and the new mark stay
        // as they were.
        if (row.CharaId == charaId && row.SkinId == skinId)
        {
            ++row.LimitBreakCount;
            return false;
        }
    }
    PlayerFlufferInventory row;
    row.PrimaryIndex = NextPrimaryIndex(inventory);
    row.CharaId = charaId;
    row.SkinId = skinId;
    row.Level = 1;
    row.UnlockDate = TimeText::FromUnix(now);
    row.IsNew = true;
    inventory.push_back(row);
    return true;
}

void FlufferService::SaveInventory()
{
    DataModel::PlayerCacheInstance().SavePlayerFlufferInventoryEntities();
}

} // namespace Tessel
