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
    return fmt::format("{} {}-{}", item.ItemType, item.ItemId1, item.ItemId2);
}

} // namespace Tessel
