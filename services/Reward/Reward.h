#pragma once

#include "services/Item/ItemType.h"

#include <string_view>

namespace Tessel
{

// One thing a login bonus, a mission, a gift, the advertisement reward or the debug menu hands
// out: the kind, its ids (the item's id, or a character's or furniture's two ids) and how many.
struct Reward
{
    ItemType Type = ItemType::None;
    int ItemId1 = 0;
    int ItemId2 = 0;
    int Value = 0;

    // From master data's columns (the kind written as its name).
    static Reward FromMaster(std::string_view itemType, int itemId1, int itemId2, int value);

    bool operator==(const Reward&) const = default;
};

} // namespace Tessel
