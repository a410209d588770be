#pragma once

#include "data/MasterTables.h"
#include "puzzle/Vocabulary/BoostItemType.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

namespace Tessel
{

// A boost item that cannot be used: unknown to master data, or the player holds none.
class BoostItemException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The boost items (master `boost_item`, the player's counts in player_boost_item with an
// optional unlimited period). Main thread only.
class BoostItemService
{
public:
    // The master row of the kind; nullopt when master data has none.
    static std::optional<BoostItemEntity> FetchBoostItem(BoostItemType type);
    static int Amount(int itemId);
    // Adds and saves.
    static void Add(int itemId, int amount);
    // Whether the item is free to use at now (its unlimited period runs).
    static bool IsInfinite(int itemId, std::int64_t now);

    // Buys one of the kind at its master price (cost_item_type Money: the money is taken) and
    // saves, in one transaction. False, changing nothing, when the money does not cover the price
    // or the kind is unknown or priced in anything but money.
    static bool Buy(BoostItemType type);

    // Uses one of each chosen kind (free while its unlimited period runs) and saves. When one of
    // them is unknown or not held, throws BoostItemException and uses none.
    static void UseBoostItems(const std::vector<BoostItemType>& types, std::int64_t now);
};

} // namespace Tessel
