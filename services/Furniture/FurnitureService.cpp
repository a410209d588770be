/*
 * Looks furniture up in master data and keeps the player's pieces in the cached inventory, with
 * series id and furniture id together as the key. AddFurniture changes only the cache, and
 * SaveInventory writes it out once the caller has finished.
 */
#include "services/Furniture/FurnitureService.h"

#include "data/DataModel.h"
#include "services/Player/NextPrimaryIndex.h"
#include "services/Time/TimeText.h"

#include <algorithm>

namespace Tessel
{

std::optional<FlufferFurnitureEntity> FurnitureService::FetchFurniture(int seriesId, int furnitureId)
{
    for (const auto& row : DataModel::OutgameCacheInstance().Entities<FlufferFurnitureEntity>())
    {
        if (row.SeriesId == seriesId && row.FurnitureId == furnitureId)
        {
            return row;
        }
    }
    return std::nullopt;
}

bool FurnitureService::HasFurniture(int seriesId, int furnitureId)
{
    const auto& inventory = DataModel::PlayerCacheInstance().PlayerFurnitureInventoryEntities();
    return std::any_of(inventory.begin(), inventory.end(),
                       [&](const auto& row)
                       { return row.SeriesId == seriesId && row.FurnitureId == furnitureId; });
}

bool FurnitureService::AddFurniture(int seriesId, int furnitureId, std::int64_t now)
{
    // A second copy changes nothing, not even the new mark or the unlock date; the answer false is
    // the caller's only sign of a duplicate.
    if (HasFurniture(seriesId, furnitureId))
    {
        return false;
    }
    auto& inventory = DataModel::PlayerCacheInstance().PlayerFurnitureInventoryEntities();
    PlayerFurnitureInventory row;
    // The index is worked out from the existing rows, so it is taken before the new row joins
    // them.
    row.PrimaryIndex = NextPrimaryIndex(inventory);
    row.SeriesId = seriesId;
    row.FurnitureId = furnitureId;
    row.IsNew = true;
    row.UnlockDate = TimeText::FromUnix(now);
    inventory.push_back(row);
    return true;
}

void FurnitureService::SaveInventory()
{
    DataModel::PlayerCacheInstance().SavePlayerFurnitureInventoryEntities();
}

} // namespace Tessel
