#include "services/Item/ItemService.h"

#include "data/DataModel.h"
#include "services/Item/ItemAmounts.h"

namespace Tessel
{

namespace
{
std::vector<PlayerItem>& Rows()
{
    return DataModel::PlayerCacheInstance().PlayerItemEntities();
}
} // namespace

int ItemService::Amount(ItemType type)
{
    return ItemAmounts::Amount(Rows(), static_cast<int>(type));
}

void ItemService::Add(ItemType type, int amount)
{
    ItemAmounts::Add(Rows(), static_cast<int>(type), amount);
    Save();
}

bool ItemService::Consume(ItemType type, int amount)
{
    if (!ConsumeUnsaved(type, amount))
    {
        return false;
    }
    Save();
    return true;
}

bool ItemService::ConsumeUnsaved(ItemType type, int amount)
{
    return ItemAmounts::Consume(Rows(), static_cast<int>(type), amount);
}

void ItemService::Save()
{
    DataModel::PlayerCacheInstance().SavePlayerItemEntities();
}

} // namespace Tessel
