#pragma once

#include "data/MasterTables.h"
#include "data/PlayerTables.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Tessel
{

// The characters (fluffers): the master rows (table `fluffer`, one per character and skin) and
// the player's inventory (player_fluffer_inventory). Main thread only.
class FlufferService
{
public:
    // The master row of the character and skin; nullopt when master data has none.
    static std::optional<FlufferEntity> FetchFluffer(int charaId, int skinId);

    static bool HasFluffer(int charaId, int skinId);
    // The characters the player has, in the order they came.
    static const std::vector<PlayerFlufferInventory>& Inventory();
    // Adds the character at level 1 as new, unlocked at now, when the player does not have it;
    // a character the player already has gains a limit break. Does not save (SaveInventory).
    // Answers whether the character is new to the player.
    static bool AddFluffer(int charaId, int skinId, std::int64_t now);
    static void SaveInventory();
};

} // namespace Tessel
