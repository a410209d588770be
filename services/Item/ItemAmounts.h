#pragma once

#include "services/Player/NextPrimaryIndex.h"

#include <stdexcept>
#include <vector>

namespace Tessel
{

// Counts kept per item id in a player list table whose rows have ItemId and Amount
// (player_items, player_boost_item, player_helper_item). Changes the rows only; the caller saves.
class ItemAmounts
{
public:
    template <class TEntity> static int Amount(const std::vector<TEntity>& rows, int itemId)
    {
        for (const auto& row : rows)
        {
            if (row.ItemId == itemId)
            {
                return row.Amount;
            }
        }
        return 0;
    }

    // Adds a non-negative amount, making the row when the player had none.
    template <class TEntity> static void Add(std::vector<TEntity>& rows, int itemId, int amount)
    {
        if (amount < 0)
        {
            throw std::invalid_argument("an item amount to add must not be negative");
        }
        for (auto& row : rows)
        {
            if (row.ItemId == itemId)
            {
                row.Amount += amount;
                return;
            }
        }
        TEntity row;
        row.PrimaryIndex = NextPrimaryIndex(rows);
        row.ItemId = itemId;
        row.Amount = amount;
        rows.push_back(row);
    }

    // Takes a non-negative amount off when the player holds that much; false (nothing changed)
    // otherwise.
    template <class TEntity> static bool Consume(std::vector<TEntity>& rows, int itemId, int amount)
    {
        if (amount < 0)
        {
            return false;
        }
        for (auto& row : rows)
        {
            if (row.ItemId == itemId && row.Amount >= amount)
            {
                row.Amount -= amount;
                return true;
            }
        }
        return amount == 0;
    }
};

} // namespace Tessel
