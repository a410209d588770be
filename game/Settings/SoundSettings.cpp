/*
 * Copies both stored volumes to their mixer groups, read afresh on each call, so a caller must
 * store a change before calling.
 */
#include "game/Settings/SoundSettings.h"

#include "game/OutGame/OutGameAssets.h"

#include "services/Option/PlayerOptionService.h"
#include "shared/Audio/IAudioMixerOperator.h"
#include "shared/Utility/Locator.h"

namespace Tessel
{

void SoundSettings::Apply()
{
    auto mixer = Shared::Utility::Locator::Instance()->Resolve<Shared::Audio::IAudioMixerOperator>();
    // Nothing is lost by returning: the volumes stay stored for a later call.
    if (!mixer)
    {
        return;
    }
    mixer->ChangeMixerVolume(OutGameAssets::MusicGroup, PlayerOptionService::BgmVolume());
    mixer->ChangeMixerVolume(OutGameAssets::SoundEffectGroup, PlayerOptionService::SeVolume());
}

} // namespace Tessel
