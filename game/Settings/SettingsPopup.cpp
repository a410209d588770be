/*
 * Shows the player's options and changes them without keeping any values of its own. Each control
 * writes to PlayerOptionService, a volume change is then passed to the mixer by SoundSettings, and
 * Refresh reads the service again and rewrites the controls. Step buttons and slider drags meet in
 * the same two setters. Refresh can move a slider without starting another round, because
 * VolumeSlider::SetValue does not emit.
 */
#include "game/Settings/SettingsPopup.h"

#include "game/Popups/HelpPopup.h"
#include "game/Popups/PopupFrame.h"
#include "game/Popups/PopupRows.h"
#include "game/Popups/TermsTextPopup.h"
#include "game/Settings/SoundSettings.h"

#include "services/Option/PlayerOptionService.h"

#include "engine/UI/UiFactory.h"

#include <fmt/format.h>

#include <cmath>

namespace Tessel
{

namespace
{
using Engine::UiFactory;

std::string Percent(float volume)
{
    // Rounded to the nearest percent: 0.756 reads 76%, where a plain cast would cut it to 75%.
    return fmt::format("{}%", static_cast<int>(std::lround(volume * 100)));
}
} // namespace

std::shared_ptr<SettingsPopup> SettingsPopup::Show()
{
    auto popup = Open<SettingsPopup>(TemplatePath);
    // Open can give no popup, and the caller then gets the null. Otherwise the stored options
    // replace the texts and slider positions the template was built with.
    if (popup)
    {
        popup->Refresh();
    }
    return popup;
}

float SettingsPopup::BgmVolume()
{
    return PlayerOptionService::BgmVolume();
}

float SettingsPopup::SeVolume()
{
    return PlayerOptionService::SeVolume();
}

void SettingsPopup::Refresh()
{
    // Pointers to the references let one loop serve both sliders; one whose target is gone gives
    // null and is skipped.
    const std::pair<Engine::Ref<VolumeSlider>*, float> sliders[] = {{&_bgm, BgmVolume()}, {&_se, SeVolume()}};
    for (const auto& [slider, volume] : sliders)
    {
        if (auto shown = slider->Get())
        {
            shown->SetValue(volume);
        }
    }
    // The texts come from the service and not from the setter's argument, so they show what was
    // really stored.
    const std::pair<Engine::Ref<Engine::Text>*, std::string> texts[] = {
        {&_bgmValue, Percent(BgmVolume())},
        {&_seValue, Percent(SeVolume())},
        {&_vibration, PlayerOptionService::IsVibrationEnabled() ? "ON" : "OFF"}};
    for (const auto& [text, value] : texts)
    {
        if (auto shown = text->Get())
        {
            shown->SetText(value);
        }
    }
}

void SettingsPopup::SetBgmVolume(float volume)
{
    // Kept to whole percents, so that steps add up exactly.
    PlayerOptionService::SetBgmVolume(std::round(volume * 100) / 100);
    // Has to follow the store, since Apply takes the volumes from the service. A drag to 0.437 is
    // stored as 0.44, because 43.7 rounds to 44.
    SoundSettings::Apply();
    Refresh();
}

void SettingsPopup::SetSeVolume(float volume)
{
    PlayerOptionService::SetSeVolume(std::round(volume * 100) / 100);
    // Apply sets both mixer groups, so the music group gets its unchanged volume again.
    SoundSettings::Apply();
    Refresh();
}

void SettingsPopup::ToggleVibration()
{
    // Flips the stored flag, not the label; the label follows in Refresh.
    PlayerOptionService::SetVibrationEnabled(!PlayerOptionService::IsVibrationEnabled());
    Refresh();
}

void SettingsPopup::PressHelp()
{
    HelpPopup::Show();
}

void SettingsPopup::PressTerms()
{
    TermsTextPopup::Show();
}

// Lays out one volume control and wires it to the three given methods. The y is the label's offset
// from the panel's top, with the buttons 110 and the slider 130 further down: -200 puts them at
// -310 and -330. The name goes into the object names and also picks the fields to fill: "Bgm"
// fills the music pair, and any other name the sound-effect pair.
void SettingsPopup::BuildVolume(const std::shared_ptr<Engine::GameObject>& panel, const char* name,
                                const char* label, float y, void (SettingsPopup::*down)(),
                                void (SettingsPopup::*up)(), void (SettingsPopup::*set)(float))
{
    // Needs the popup to be owned by a shared_ptr already, which holds here because BuildTemplate
    // calls this on the result of AddComponent.
    auto self = std::static_pointer_cast<SettingsPopup>(shared_from_this());
    UiFactory::AddText(UiFactory::Create("Label", panel, {0, 1}, {60, y}, {300, 90}), label, 42,
                       Engine::TextAnchor::MiddleLeft);
    auto value = UiFactory::AddText(
        UiFactory::Create(fmt::format("Settings{}Value", name), panel, {1, 1}, {-60, y}, {200, 90}), "", 42,
        Engine::TextAnchor::MiddleRight);
    PopupRows::AddButton(panel, fmt::format("Settings{}DownButton", name), "−", {0, 1}, {60, y - 110},
                         {110, 100}, PopupFrame::DeclineColor, self, down);
    auto slider = VolumeSlider::Create(fmt::format("Settings{}Slider", name), panel, {0.5f, 1}, {0, y - 130},
                                       {560, 60});
    PopupRows::AddButton(panel, fmt::format("Settings{}UpButton", name), "+", {1, 1}, {-60, y - 110},
                         {110, 100}, PopupFrame::DeclineColor, self, up);
    // The slider's handler must not keep the popup alive, so it holds a weak pointer and does
    // nothing once the popup is gone.
    std::weak_ptr<SettingsPopup> weak = self;
    AddTo(slider->OnChanged().Subscribe(
              [weak, set](float volume)
              {
                  if (auto popup = weak.lock())
                  {
                      ((*popup).*set)(volume);
                  }
              }),
          *this);
    (std::string_view(name) == "Bgm" ? _bgm : _se) = slider;
    (std::string_view(name) == "Bgm" ? _bgmValue : _seValue) = value;
}

void SettingsPopup::BuildTemplate(const std::shared_ptr<Engine::GameObject>& root)
{
    auto popup = root->AddComponent<SettingsPopup>();
    auto panel = PopupFrame::Build(root, {960, 1300});
    PopupRows::AddTitle(panel, "設定");
    popup->BuildVolume(panel, "Bgm", "BGM", -200, &SettingsPopup::BgmDown, &SettingsPopup::BgmUp,
                       &SettingsPopup::SetBgmVolume);
    popup->BuildVolume(panel, "Se", "効果音", -480, &SettingsPopup::SeDown, &SettingsPopup::SeUp,
                       &SettingsPopup::SetSeVolume);
    UiFactory::AddText(UiFactory::Create("Label", panel, {0, 1}, {60, -760}, {400, 100}), "バイブレーション",
                       42, Engine::TextAnchor::MiddleLeft);
    auto toggle =
        PopupRows::AddButton(panel, "SettingsVibrationToggle", "ON", {1, 1}, {-60, -760}, {220, 100},
                             PopupFrame::AgreeColor, popup, &SettingsPopup::ToggleVibration);
    // Keeps the button's own label for Refresh to switch; the "ON" given above is just the
    // starting text.
    popup->_vibration = toggle->GameObject()->GetComponentInChildren<Engine::Text>(true);
    PopupRows::AddButton(panel, "SettingsHelpButton", "ヘルプ", {0.5f, 0}, {-220, 200}, {380, 110},
                         PopupFrame::DeclineColor, popup, &SettingsPopup::PressHelp);
    PopupRows::AddButton(panel, "SettingsTermsButton", "利用規約", {0.5f, 0}, {220, 200}, {380, 110},
                         PopupFrame::DeclineColor, popup, &SettingsPopup::PressTerms);
    PopupRows::AddButton(panel, "SettingsCloseButton", "閉じる", {0.5f, 0}, {0, 50}, {380, 110},
                         PopupFrame::AgreeColor, popup, &SettingsPopup::PressClose);
}

} // namespace Tessel
