#include "services/Reward/RewardService.h"

#include "data/DataModel.h"
#include "services/Fluffer/FlufferService.h"
#include "services/Furniture/FurnitureService.h"
#include "services/Heart/HeartService.h"
#include "services/Item/BoostItemService.h"
#include "services/Item/ConvertUtility.h"
#include "services/Item/HelperItemService.h"
#include "services/Item/ItemService.h"
#include "services/Player/PlayerInfoService.h"

#include <fmt/format.h>

namespace Tessel
{

namespace
{
template <class TEntity, class TCache> const TEntity* FindById(TCache& cache, int itemId)
{
    for (const auto& row : cache.template Entities<TEntity>())
    {
        if (row.ItemId == itemId)
        {
            return &row;
        }
    }
    return nullptr;
}

const BoostItemEntity* FindBoost(int itemId)
{
    return FindById<BoostItemEntity>(DataModel::IngameCacheInstance(), itemId);
}

const HelperItemEntity* FindHelper(int itemId)
{
    return FindById<HelperItemEntity>(DataModel::IngameCacheInstance(), itemId);
}

[[noreturn]] void Refuse(const Reward& reward, std::string_view why)
{
    throw RewardException(fmt::format("the reward {} {}-{} x{} cannot be handed out: {}",
                                      ConvertUtility::ItemType2Str(reward.Type), reward.ItemId1,
                                      reward.ItemId2, reward.Value, why));
}
} // namespace

void RewardService::Grant(const Reward& reward, std::int64_t now)
{
    if (reward.Value < 0)
    {
        Refuse(reward, "a negative amount");
    }
    switch (reward.Type)
    {
    case ItemType::Money:
    case ItemType::SaladSmall:
    case ItemType::SaladMedium:
    case ItemType::SaladLarge:
        ItemService::Add(reward.Type, reward.Value);
        return;
    case ItemType::ChancePoint:
        PlayerInfoService::Info().ChancePoint += reward.Value;
        PlayerInfoService::Save();
        return;
    case ItemType::BoostItem:
        if (!FindBoost(reward.ItemId1))
        {
            Refuse(reward, "no such boost item");
        }
        BoostItemService::Add(reward.ItemId1, reward.Value);
        return;
    case ItemType::HelperItem:
        if (!FindHelper(reward.ItemId1))
        {
            Refuse(reward, "no such helper item");
        }
        HelperItemService::Add(reward.ItemId1, reward.Value);
        return;
    case ItemType::Heart:
        HeartService::AddHeart(reward.Value, now);
        return;
    case ItemType::InfiniteHeart:
    {
        const auto minutes = static_cast<std::int64_t>(HeartService::FetchInfiniteMinutes(reward.ItemId1));
        if (minutes < 1)
        {
            Refuse(reward, "no such unlimited-heart item");
        }
        HeartService::AddInfiniteHeart(minutes * 60 * reward.Value, now);
        return;
    }
    case ItemType::Fluffer:
        if (!FlufferService::FetchFluffer(reward.ItemId1, reward.ItemId2))
        {
            Refuse(reward, "no such character");
        }
        FlufferService::AddFluffer(reward.ItemId1, reward.ItemId2, now);
        FlufferService::SaveInventory();
        return;
    case ItemType::Furniture:
        if (!FurnitureService::FetchFurniture(reward.ItemId1, reward.ItemId2))
        {
            Refuse(reward, "no such furniture");
        }
        FurnitureService::AddFurniture(reward.ItemId1, reward.ItemId2, now);
        FurnitureService::SaveInventory();
        return;
    case ItemType::Coin:
    case ItemType::FreeCoin:
    case ItemType::AllCoin:
        Refuse(reward, "coins are granted by the game server");
    default:
        Refuse(reward, "not a kind the device hands out");
    }
}

} // namespace Tessel
