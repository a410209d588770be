/*
 * Makes sure the player's two guest records exist, handing EnsurePlayerRecord each cached record
 * together with the PlayerCache member that saves it.
 */
#include "services/Guest/GuestService.h"

#include "services/Player/PlayerRecord.h"

namespace Tessel
{

void GuestService::InitializeNormalGuest()
{
    EnsurePlayerRecord(DataModel::PlayerCacheInstance().PlayerNormalGuestEntity(),
                       &PlayerCache::SavePlayerNormalGuest);
}

void GuestService::InitializeSpecialGuest()
{
    EnsurePlayerRecord(DataModel::PlayerCacheInstance().PlayerSpecialGuestEntity(),
                       &PlayerCache::SavePlayerSpecialGuest);
}

} // namespace Tessel
