#include "services/Reward/Reward.h"

#include "services/Item/ConvertUtility.h"

namespace Tessel
{

Reward Reward::FromMaster(std::string_view itemType, int itemId1, int itemId2, int value)
{
    return {ConvertUtility::Str2ItemType(itemType), itemId1, itemId2, value};
}

} // namespace Tessel
