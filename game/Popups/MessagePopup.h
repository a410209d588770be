#pragma once

#include "game/Popups/GamePopup.h"

#include "engine/Scenes/GameObject.h"
#include "engine/Scenes/Ref.h"
#include "engine/UI/Text.h"

#include <functional>
#include <string>

namespace Tessel
{

// A popup with a title, a message and one button "MessageOkButton" ("Prefab/UI/Popup/MessagePopup"):
// the error, maintenance and version popups and the screens' notices (a locked stage, a refused
// gacha play). Pressing the button closes it and then runs its action (a retry that reboots, the
// store link). A popup that offers a choice (the download: now or later) has a second button
// "MessageCancelButton" beside it, with its own action. An error popup also offers
// "MessageReportButton" while problem reports are set up: it sends a problem report of the error
// (ProblemReportFlow) and leaves the popup open. Main thread only.
class MessagePopup final : public GamePopup
{
public:
    // What the popup tells the player: errors end what was going on; the others are notices.
    enum class Kind
    {
        Error,
        Maintenance,
        Version,
        Download,
        Notice,
    };

    static constexpr const char* TemplatePath = "Prefab/UI/Popup/MessagePopup";
    // How far the two buttons of a choice stand from the middle.
    static constexpr float CancelOffset = 210;

    // Fills the texts and the action; the action runs after the popup has closed.
    void Setup(Kind kind, std::string title, std::string message, std::string buttonLabel,
               std::function<void()> action);

    // Shows the second button with its label; its action runs after the popup has closed.
    void SetCancel(std::string label, std::function<void()> action);

    // The texts and buttons the template shows them in.
    void BindTexts(const std::shared_ptr<Engine::Text>& title, const std::shared_ptr<Engine::Text>& message,
                   const std::shared_ptr<Engine::Text>& buttonLabel);
    void BindButtons(const std::shared_ptr<Engine::GameObject>& ok, const std::shared_ptr<Engine::GameObject>& cancel);

    Kind PopupKind() const { return _kind; }
    const std::string& Title() const { return _title; }
    const std::string& Message() const { return _message; }
    void Press();
    void PressReport();
    // The report button of the template, shown for errors only.
    void BindReportButton(const std::shared_ptr<Engine::GameObject>& button) { _reportButton = button; }
    void PressCancel();

    // Opens the popup through the locator's popup provider and sets it up; empty (logged) when
    // it cannot be opened.
    static std::shared_ptr<MessagePopup> Show(Kind kind, std::string title, std::string message,
                                              std::string buttonLabel, std::function<void()> action);

private:
    Kind _kind = Kind::Error;
    std::string _title;
    std::string _message;
    std::function<void()> _action;
    std::function<void()> _cancelAction;
    Engine::Ref<Engine::GameObject> _okButton;
    Engine::Ref<Engine::GameObject> _cancelButton;
    Engine::Ref<Engine::Text> _titleText;
    Engine::Ref<Engine::Text> _messageText;
    Engine::Ref<Engine::Text> _buttonText;
    Engine::Ref<Engine::GameObject> _reportButton;
};

} // namespace Tessel
