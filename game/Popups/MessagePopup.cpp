/*
 * Fills the message popup and answers its buttons. Show opens the popup and passes everything to
 * Setup; a caller that offers a choice then calls SetCancel on the popup it got back. Press and
 * PressCancel each close the popup before running their own stored action, while PressReport
 * leaves it open.
 */
#include "game/Popups/MessagePopup.h"

#include "game/Debug/ProblemReportFlow.h"
#include "services/Report/ProblemReportSettings.h"

#include "engine/Log/Log.h"
#include "engine/UI/RectTransform.h"

#include <utility>

namespace Tessel
{

void MessagePopup::Setup(Kind kind, std::string title, std::string message, std::string buttonLabel,
                         std::function<void()> action)
{
    _kind = kind;
    _title = std::move(title);
    _message = std::move(message);
    _action = std::move(action);
    // The label is not kept in a member, so the table points at the parameter for the length of
    // this call. A text that is not bound is skipped, while the title and message members are
    // still set.
    const std::pair<Engine::Ref<Engine::Text>*, const std::string*> shown[] = {
        {&_titleText, &_title}, {&_messageText, &_message}, {&_buttonText, &buttonLabel}};
    for (const auto& [text, value] : shown)
    {
        if (auto target = text->Get())
        {
            target->SetText(*value);
        }
    }
    if (auto report = _reportButton.Get())
    {
        // Set both ways on each Setup, so a button left visible by an earlier kind is hidden
        // again.
        report->SetActive(_kind == Kind::Error && ProblemReportSettings::IsConfigured());
    }
}

void MessagePopup::PressReport()
{
    if (!IsClosed())
    {
        ProblemReportFlow::Send("error popup", _title + ": " + _message);
    }
}

void MessagePopup::BindTexts(const std::shared_ptr<Engine::Text>& title,
                             const std::shared_ptr<Engine::Text>& message,
                             const std::shared_ptr<Engine::Text>& buttonLabel)
{
    _titleText = title;
    _messageText = message;
    _buttonText = buttonLabel;
}

void MessagePopup::SetCancel(std::string label, std::function<void()> action)
{
    // Stored before the buttons are checked, so PressCancel runs it even when there is no button
    // to show.
    _cancelAction = std::move(action);
    auto cancel = _cancelButton.Get();
    auto ok = _okButton.Get();
    if (!cancel || !ok)
    {
        return;
    }
    cancel->SetActive(true);
    if (auto text = cancel->GetComponentInChildren<Engine::Text>(true))
    {
        text->SetText(label);
    }
    auto layout = ok->GetComponent<Engine::RectTransform>();
    // The x is set, not added to, so a second SetCancel leaves the OK button at 210 and does not
    // push it to 420.
    layout->SetAnchoredPosition({CancelOffset, layout->AnchoredPosition().y});
}

void MessagePopup::BindButtons(const std::shared_ptr<Engine::GameObject>& ok,
                               const std::shared_ptr<Engine::GameObject>& cancel)
{
    _okButton = ok;
    _cancelButton = cancel;
    // Hidden until SetCancel, so a popup without a choice shows one button.
    cancel->SetActive(false);
}

void MessagePopup::PressCancel()
{
    if (IsClosed())
    {
        return;
    }
    // Moved to a local so that nothing is read from the popup after Close. An empty action just
    // closes.
    auto action = std::move(_cancelAction);
    Close();
    if (action)
    {
        action();
    }
}

void MessagePopup::Press()
{
    if (IsClosed())
    {
        return;
    }
    auto action = std::move(_action);
    Close();
    if (action)
    {
        action();
    }
}

std::shared_ptr<MessagePopup> MessagePopup::Show(Kind kind, std::string title, std::string message,
                                                 std::string buttonLabel, std::function<void()> action)
{
    auto popup = Open<MessagePopup>(TemplatePath);
    if (!popup)
    {
        // The texts are moved only further down, so they are still whole for this log line.
        Engine::Log::Error("MessagePopup: cannot open \"" + title + "\": " + message);
        return nullptr;
    }
    popup->Setup(kind, std::move(title), std::move(message), std::move(buttonLabel), std::move(action));
    return popup;
}

} // namespace Tessel
