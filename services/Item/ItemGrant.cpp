#include "services/Item/ItemGrant.h"

#include "services/Fluffer/FlufferService.h"
#include "services/Furniture/FurnitureService.h"
#include "services/Heart/HeartService.h"
#include "services/Item/BoostItemService.h"
#include "services/Item/ConvertUtility.h"
#include "services/Item/HelperItemService.h"
#include "services/Item/ItemService.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Tessel
{

void ItemGrant::Grant(const GrantedItem& item, std::int64_t now)
{
    if (item.Value < 0)
    {
        throw std::invalid_argument(fmt::format("{}: a negative amount is not granted", Describe(item)));
    }
    switch (item.Type)
    {
    case ItemType::Money:
    case ItemType::SaladSmall:
    case ItemType::SaladMedium:
    case ItemType::SaladLarge:
        ItemService::Add(item.Type, item.Value);
        return;
    case ItemType::HelperItem:
        HelperItemService::Add(item.Id1, item.Value);
        return;
    case ItemType::BoostItem:
        BoostItemService::Add(item.Id1, item.Value);
        return;
    case ItemType::Fluffer:
        if (!FlufferService::FetchFluffer(item.Id1, item.Id2))
        {
            throw std::invalid_argument(fmt::format("{} is not in the master data", Describe(item)));
        }
        FlufferService::AddFluffer(item.Id1, item.Id2, now);
        FlufferService::SaveInventory();
        return;
    case ItemType::Furniture:
        if (!FurnitureService::FetchFurniture(item.Id1, item.Id2))
        {
            throw std::invalid_argument(fmt::format("{} is not in the master data", Describe(item)));
        }
        FurnitureService::AddFurniture(item.Id1, item.Id2, now);
        FurnitureService::SaveInventory();
        return;
    case ItemType::Heart:
        HeartService::AddHeart(item.Value, now);
        return;
    case ItemType::InfiniteHeart:
        HeartService::AddInfiniteHeart(std::int64_t{item.Value} * 60, now);
        return;
    default:
        throw std::invalid_argument(fmt::format("{} cannot be granted on the device", Describe(item)));
    }
}

std::string ItemGrant::Describe(const GrantedItem& item)
{
    const auto name = ConvertUtility::ItemType2Str(item.Type);
    switch (item.Type)
    {
    case ItemType::Fluffer:
    case ItemType::Furniture:
        return fmt::format("{} {}-{}", name, item.Id1, item.Id2);
    case ItemType::HelperItem:
    case ItemType::BoostItem:
        return fmt::format("{} {} x{}", name, item.Id1, item.Value);
    default:
        return fmt::format("{} x{}", name, item.Value);
    }
}

} // namespace Tessel
