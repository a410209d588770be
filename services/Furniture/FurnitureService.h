#pragma once

#include "data/MasterTables.h"

#include <cstdint>
#include <optional>

namespace Tessel
{

// The furniture: the master rows (table `fluffer_furniture`, by series and furniture id) and the
// player's inventory (player_furniture_inventory). Main thread only.
class FurnitureService
{
public:
    // The master row; nullopt when master data has none.
    static std::optional<FlufferFurnitureEntity> FetchFurniture(int seriesId, int furnitureId);

    static bool HasFurniture(int seriesId, int furnitureId);
    // Adds the furniture as new, unlocked at now, when the player does not have it. Does not save
    // (SaveInventory). Answers whether the furniture is new to the player.
    static bool AddFurniture(int seriesId, int furnitureId, std::int64_t now);
    static void SaveInventory();
};

} // namespace Tessel
