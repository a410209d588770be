/*
 * Builds the one-line label of a reward: a name chosen by the reward's type, then "×" and the
 * amount. The name comes from the currency names, a fixed word, the cached master data or a
 * service. A lookup that finds nothing leaves the name empty, and one shared fallback then fills
 * it.
 */
#include "game/OutGame/RewardText.h"

#include "game/OutGame/CurrencyNames.h"

#include "data/DataModel.h"
#include "services/Fluffer/FlufferService.h"
#include "services/Furniture/FurnitureService.h"
#include "services/Heart/HeartService.h"
#include "services/Item/ConvertUtility.h"

#include <fmt/format.h>

namespace Tessel
{

namespace
{
// Scans the cached rows in order and returns the first with this item id, or null. The pointer
// refers to the row itself, so the callers read the name at once and do not keep it.
template <class TEntity> const TEntity* FindItem(int itemId)
{
    for (const auto& row : DataModel::IngameCacheInstance().Entities<TEntity>())
    {
        if (row.ItemId == itemId)
        {
            return &row;
        }
    }
    return nullptr;
}
} // namespace

std::string RewardText::Of(const Reward& reward)
{
    std::string name;
    switch (reward.Type)
    {
    case ItemType::Money:
    case ItemType::SaladSmall:
    case ItemType::SaladMedium:
    case ItemType::SaladLarge:
    case ItemType::Coin:
    case ItemType::FreeCoin:
    case ItemType::AllCoin:
        name = CurrencyNames::Of(reward.Type);
        break;
    case ItemType::ChancePoint:
        name = "チャンスポイント";
        break;
    case ItemType::Heart:
        name = "ハート";
        break;
    case ItemType::BoostItem:
        if (const auto* boost = FindItem<BoostItemEntity>(reward.ItemId1))
        {
            name = boost->Name;
        }
        break;
    case ItemType::HelperItem:
        if (const auto* helper = FindItem<HelperItemEntity>(reward.ItemId1))
        {
            name = helper->Name;
        }
        break;
    case ItemType::InfiniteHeart:
        name = HeartService::FetchInfiniteName(reward.ItemId1);
        break;
    case ItemType::Fluffer:
        if (const auto fluffer = FlufferService::FetchFluffer(reward.ItemId1, reward.ItemId2))
        {
            name = fluffer->SkinName;
        }
        break;
    case ItemType::Furniture:
        if (const auto furniture = FurnitureService::FetchFurniture(reward.ItemId1, reward.ItemId2))
        {
            name = furniture->FurnitureName;
        }
        break;
    default:
        break;
    }
    // Catches a missing row, an empty name in the data and the types without a case alike. A
    // helper item with id 7 that has no row, given 3 times, reads as the type's string followed by
    // "7 ×3".
    if (name.empty())
    {
        name = fmt::format("{} {}", ConvertUtility::ItemType2Str(reward.Type), reward.ItemId1);
    }
    return fmt::format("{} ×{}", name, reward.Value);
}

} // namespace Tessel
