#pragma once

#include "services/Item/ItemType.h"

namespace Tessel
{

// The items counted by kind (player_items, keyed by the ItemType number): the in-game money and
// the salads. Main thread only.
class ItemService
{
public:
    static int Amount(ItemType type);
    // Adds and saves; a negative amount is refused with std::invalid_argument.
    static void Add(ItemType type, int amount);
    // Takes the amount off and saves when the player holds that much; false, changing nothing,
    // otherwise.
    static bool Consume(ItemType type, int amount);
    // The same without saving, for a caller that saves several tables in one transaction.
    static bool ConsumeUnsaved(ItemType type, int amount);
    static void Save();
};

} // namespace Tessel
