/*
 * Looks a boost kind up in master data to get its item id, then reads or changes the player's row
 * for that id. Buying and using check everything before they touch the cached rows, so a refusal
 * leaves the player's data as it was.
 */
#include "services/Item/BoostItemService.h"

#include "data/DataModel.h"
#include "services/Item/ConvertUtility.h"
#include "services/Item/ItemAmounts.h"
#include "services/Item/ItemService.h"
#include "services/Player/PlayerTransaction.h"
#include "services/Time/TimeText.h"

#include <fmt/format.h>

namespace Tessel
{

namespace
{
std::vector<PlayerBoostItem>& BoostRows()
{
    return DataModel::PlayerCacheInstance().PlayerBoostItemEntities();
}
} // namespace

std::optional<BoostItemEntity> BoostItemService::FetchBoostItem(BoostItemType type)
{
    for (const auto& row : DataModel::IngameCacheInstance().Entities<BoostItemEntity>())
    {
        if (row.Type == EnumName(type))
        {
            return row;
        }
    }
    return std::nullopt;
}

int BoostItemService::Amount(int itemId)
{
    return ItemAmounts::Amount(BoostRows(), itemId);
}

void BoostItemService::Add(int itemId, int amount)
{
    ItemAmounts::Add(BoostRows(), itemId, amount);
    DataModel::PlayerCacheInstance().SavePlayerBoostItemEntities();
}

// The first row with the id decides, and a player without a row has no unlimited period.
bool BoostItemService::IsInfinite(int itemId, std::int64_t now)
{
    for (const auto& row : BoostRows())
    {
        if (row.ItemId == itemId)
        {
            return TimeText::ToUnix(row.InfiniteDate) > now;
        }
    }
    return false;
}

bool BoostItemService::Buy(BoostItemType type)
{
    const auto item = FetchBoostItem(type);
    // A negative price is refused explicitly because any balance would cover it.
    if (!item || ConvertUtility::Str2ItemType(item->CostItemType) != ItemType::Money || item->CostItemVal < 0 ||
        ItemService::Amount(ItemType::Money) < item->CostItemVal)
    {
        return false;
    }
    RunPlayerTransaction(
        [&]
        {
            // The money is saved here and Add saves the boost rows, both inside the transaction,
            // so neither is kept without the other.
            ItemService::ConsumeUnsaved(ItemType::Money, item->CostItemVal);
            ItemService::Save();
            Add(item->ItemId, 1);
        });
    return true;
}

void BoostItemService::UseBoostItems(const std::vector<BoostItemType>& types, std::int64_t now)
{
    // Works on a copy, so a throw halfway leaves the cache untouched. Uses add up in the copy: a
    // kind listed twice with one held passes the first time and throws the second.
    auto rows = BoostRows();
    for (auto type : types)
    {
        const auto item = FetchBoostItem(type);
        if (!item)
        {
            throw BoostItemException(fmt::format("boost item {} is not in the master data", EnumName(type)));
        }
        if (!IsInfinite(item->ItemId, now) && !ItemAmounts::Consume(rows, item->ItemId, 1))
        {
            throw BoostItemException(fmt::format("no boost item {} left", EnumName(type)));
        }
    }
    if (types.empty())
    {
        return;
    }
    BoostRows() = std::move(rows);
    DataModel::PlayerCacheInstance().SavePlayerBoostItemEntities();
}

} // namespace Tessel
