/*
 * Reads and changes the one option record in the player cache. Each access goes through Record,
 * which creates the record with its defaults when there is none, so the getters work even before
 * Initialize. The setters save at once.
 */
#include "services/Option/PlayerOptionService.h"

#include "services/Player/PlayerRecord.h"

#include <algorithm>

namespace Tessel
{

namespace
{
PlayerOption& Record()
{
    PlayerOption initial;
    initial.BgmVolume = 1.0f;
    initial.SeVolume = 1.0f;
    initial.EnableVibration = true;
    initial.EnableNotice = true;
    return EnsurePlayerRecord(DataModel::PlayerCacheInstance().PlayerOptionEntity(),
                              &PlayerCache::SavePlayerOption, initial);
}

// The member pointer selects which volume to set, so both share one clamp and one save. For
// example, 1.4 is stored as 1 and -0.2 as 0.
void Store(float PlayerOption::*volume, float value)
{
    Record().*volume = std::clamp(value, 0.0f, 1.0f);
    DataModel::PlayerCacheInstance().SavePlayerOption();
}
} // namespace

void PlayerOptionService::Initialize()
{
    // The returned reference is not needed; the call is made for the creation of the record.
    Record();
}

float PlayerOptionService::BgmVolume()
{
    return Record().BgmVolume;
}

bool PlayerOptionService::IsNoticeEnabled()
{
    return Record().EnableNotice;
}

float PlayerOptionService::SeVolume()
{
    return Record().SeVolume;
}

void PlayerOptionService::SetBgmVolume(float volume)
{
    Store(&PlayerOption::BgmVolume, volume);
}

void PlayerOptionService::SetSeVolume(float volume)
{
    Store(&PlayerOption::SeVolume, volume);
}

bool PlayerOptionService::IsVibrationEnabled()
{
    return Record().EnableVibration;
}

void PlayerOptionService::SetVibrationEnabled(bool isEnabled)
{
    Record().EnableVibration = isEnabled;
    DataModel::PlayerCacheInstance().SavePlayerOption();
}

} // namespace Tessel
