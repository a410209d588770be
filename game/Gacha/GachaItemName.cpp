/*
 * Turns a gacha item into a name, a picture path and stars. Each method converts the item's type
 * text first and handles only the types it knows, so other items get a plain fallback or an empty
 * string.
 */
#include "game/Gacha/GachaItemName.h"

#include "services/Fluffer/FlufferService.h"
#include "services/Furniture/FurnitureService.h"
#include "services/Item/ConvertUtility.h"

#include <fmt/format.h>

namespace Tessel
{

std::string GachaItemName::Of(const Gacha::PatternEntity& item)
{
    switch (ConvertUtility::Str2ItemType(item.ItemType))
    {
    case ItemType::Fluffer:
        if (const auto fluffer = FlufferService::FetchFluffer(item.ItemId1, item.ItemId2))
        {
            return fluffer->SkinName;
        }
        break;
    case ItemType::Furniture:
        if (const auto furniture = FurnitureService::FetchFurniture(item.ItemId1, item.ItemId2))
        {
            return furniture->FurnitureName;
        }
        break;
    default:
        break;
    }
    // Also reached when the lookup finds nothing: type "BoostItem" with ids 1 and 0 gives
    // "BoostItem 1-0".
    return fmt::format("{} {}-{}", item.ItemType, item.ItemId1, item.ItemId2);
}

std::string GachaItemName::PicturePath(const Gacha::PatternEntity& item)
{
    switch (ConvertUtility::Str2ItemType(item.ItemType))
    {
    case ItemType::Fluffer:
        // Ids are padded to two digits, so 3 ends in "_03"; furniture below uses the second id
        // instead.
        return fmt::format("Sprite/Fluffer/fluffer_{:02}", item.ItemId1);
    case ItemType::Furniture:
        return fmt::format("Sprite/Furniture/furniture_{:02}", item.ItemId2);
    default:
        return {};
    }
}

std::string GachaItemName::Rarity(const Gacha::PatternEntity& item)
{
    if (ConvertUtility::Str2ItemType(item.ItemType) != ItemType::Fluffer)
    {
        return {};
    }
    const auto fluffer = FlufferService::FetchFluffer(item.ItemId1, item.ItemId2);
    std::string stars;
    // An unknown fluffer gives no stars, and a rarity above 5 gives five.
    for (int i = 0; fluffer && i < fluffer->Rarity && i < 5; ++i)
    {
        stars += "★";
    }
    return stars;
}

} // namespace Tessel
