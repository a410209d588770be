#pragma once

#include "services/Item/ItemType.h"

#include <cstdint>
#include <string>

namespace Tessel
{

// One thing handed to the player, as master data writes it: a kind, two ids and an amount.
struct GrantedItem
{
    ItemType Type = ItemType::None;
    int Id1 = 0;
    int Id2 = 0;
    int Value = 0;
};

// Hands an item to the player through the service that keeps its kind, and saves: money and
// salads (ItemService), helper and boost items (by item id), characters (chara id, skin id),
// furniture (series id, furniture id), hearts (HeartService, its own refusals) and infinite hearts
// (Value minutes). Coins live on the game server and are refused here, as are the other kinds,
// with std::invalid_argument, changing nothing. Run it inside RunPlayerTransaction to tie it to
// other writes. Main thread only.
class ItemGrant
{
public:
    static void Grant(const GrantedItem& item, std::int64_t now);
    // "Money x50", "Fluffer 3-1", for messages.
    static std::string Describe(const GrantedItem& item);
};

} // namespace Tessel
