#include "services/Item/HelperItemService.h"

#include "data/DataModel.h"
#include "services/Item/ItemAmounts.h"

namespace Tessel
{

namespace
{
std::vector<PlayerHelperItem>& HelperRows()
{
    return DataModel::PlayerCacheInstance().PlayerHelperItemEntities();
}
} // namespace

int HelperItemService::Amount(int itemId)
{
    return ItemAmounts::Amount(HelperRows(), itemId);
}

void HelperItemService::Add(int itemId, int amount)
{
    ItemAmounts::Add(HelperRows(), itemId, amount);
    DataModel::PlayerCacheInstance().SavePlayerHelperItemEntities();
}

bool HelperItemService::Use(int itemId)
{
    if (!ItemAmounts::Consume(HelperRows(), itemId, 1))
    {
        return false;
    }
    DataModel::PlayerCacheInstance().SavePlayerHelperItemEntities();
    return true;
}

} // namespace Tessel
