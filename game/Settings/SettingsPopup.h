#pragma once

#include "game/Popups/GamePopup.h"
#include "game/Settings/VolumeSlider.h"

#include "engine/Scenes/Ref.h"
#include "engine/UI/Text.h"

#include <memory>

namespace Tessel
{

// The settings ("Prefab/UI/Popup/SettingsPopup"): the music and sound-effect volumes
// ("SettingsBgmSlider", "SettingsSeSlider", each with "…DownButton" and "…UpButton" stepping a
// tenth, and its value in "SettingsBgmValue" / "SettingsSeValue"), vibration
// ("SettingsVibrationToggle", its label ON or OFF), the help ("SettingsHelpButton") and the
// terms ("SettingsTermsButton"). Every change is stored in the player's options at once and
// heard at once; "SettingsCloseButton" closes it. Main thread only.
class SettingsPopup final : public GamePopup
{
public:
    static constexpr const char* TemplatePath = "Prefab/UI/Popup/SettingsPopup";
    static constexpr float Step = 0.1f;

    static std::shared_ptr<SettingsPopup> Show();
    static void BuildTemplate(const std::shared_ptr<Engine::GameObject>& root);

    void Refresh();
    void SetBgmVolume(float volume);
    void SetSeVolume(float volume);
    void BgmDown() { SetBgmVolume(BgmVolume() - Step); }
    void BgmUp() { SetBgmVolume(BgmVolume() + Step); }
    void SeDown() { SetSeVolume(SeVolume() - Step); }
    void SeUp() { SetSeVolume(SeVolume() + Step); }
    void ToggleVibration();
    void PressHelp();
    void PressTerms();
    void PressClose() { Close(); }

private:
    static float BgmVolume();
    static float SeVolume();
    void BuildVolume(const std::shared_ptr<Engine::GameObject>& panel, const char* name, const char* label,
                     float y, void (SettingsPopup::*down)(), void (SettingsPopup::*up)(),
                     void (SettingsPopup::*set)(float));

    Engine::Ref<VolumeSlider> _bgm;
    Engine::Ref<VolumeSlider> _se;
    Engine::Ref<Engine::Text> _bgmValue;
    Engine::Ref<Engine::Text> _seValue;
    Engine::Ref<Engine::Text> _vibration;
};

} // namespace Tessel
