#pragma once

#include "game/Popups/GamePopup.h"

#include "engine/Scenes/GameObject.h"
#include "engine/Scenes/Ref.h"
#include "engine/UI/Text.h"

#include <functional>
#include <string>

namespace Tessel
{

// A popup with a title, a message and two buttons ("Prefab/UI/Popup/ChoicePopup"):
// "ChoiceYesButton" runs its action after the popup has closed, "ChoiceNoButton" only closes it
// (a refused gacha play offering the shop, quitting a stage). Main thread only.
class ChoicePopup final : public GamePopup
{
public:
    static constexpr const char* TemplatePath = "Prefab/UI/Popup/ChoicePopup";

    // Opens the popup and sets it up; empty (logged) when it cannot be opened.
    static std::shared_ptr<ChoicePopup> Show(std::string title, std::string message, std::string yesLabel,
                                             std::string noLabel, std::function<void()> onYes);
    static void BuildTemplate(const std::shared_ptr<Engine::GameObject>& root);

    const std::string& Title() const { return _title; }
    const std::string& Message() const { return _message; }
    void PressYes();
    void PressNo();

private:
    std::string _title;
    std::string _message;
    std::function<void()> _onYes;
    Engine::Ref<Engine::Text> _titleText;
    Engine::Ref<Engine::Text> _messageText;
    Engine::Ref<Engine::Text> _yesText;
    Engine::Ref<Engine::Text> _noText;
};

} // namespace Tessel
