#pragma once

namespace Tessel
{

// Sets the audio mixer's music and sound-effect groups to the player's volumes
// (PlayerOptionService). Does nothing before the mixer is set up. Main thread only.
struct SoundSettings
{
    static void Apply();
};

} // namespace Tessel
