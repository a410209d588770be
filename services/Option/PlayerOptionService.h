#pragma once

namespace Tessel
{

// The player's options (player_option): music and sound-effect volumes from 0 to 1, and
// whether the game vibrates. Main thread only.
class PlayerOptionService
{
public:
    // Creates the record when there is none: both volumes full, vibration and notices on.
    static void Initialize();
    static float BgmVolume();
    static float SeVolume();
    // The player lets the game send notices (local notifications).
    static bool IsNoticeEnabled();
    // Store the volume, held within 0 to 1, and save.
    static void SetBgmVolume(float volume);
    static void SetSeVolume(float volume);
    static bool IsVibrationEnabled();
    // Stores and saves.
    static void SetVibrationEnabled(bool isEnabled);
};

} // namespace Tessel
