/*
 * Builds and runs a yes/no popup. BuildTemplate lays out blank texts and wires the two buttons,
 * Show opens that template and fills in the words and the action, and a press then closes the
 * popup, with yes running the action afterwards.
 */
#include "game/Popups/ChoicePopup.h"

#include "game/Popups/PopupFrame.h"

#include "engine/UI/Button.h"
#include "engine/UI/UiFactory.h"

namespace Tessel
{

std::shared_ptr<ChoicePopup> ChoicePopup::Show(std::string title, std::string message, std::string yesLabel,
                                               std::string noLabel, std::function<void()> onYes)
{
    auto popup = Open<ChoicePopup>(TemplatePath);
    if (!popup)
    {
        return nullptr;
    }
    popup->_title = std::move(title);
    popup->_message = std::move(message);
    popup->_onYes = std::move(onYes);
    // Pairs each text with its words. Title and message must already be moved into the popup, as
    // the pointers refer to its fields; the labels are parameters and need to last only until the
    // loop ends.
    const std::pair<Engine::Ref<Engine::Text>*, const std::string*> shown[] = {{&popup->_titleText, &popup->_title},
                                                                               {&popup->_messageText, &popup->_message},
                                                                               {&popup->_yesText, &yesLabel},
                                                                               {&popup->_noText, &noLabel}};
    for (const auto& [text, value] : shown)
    {
        // A reference that yields no text is skipped, and the popup still opens with the others
        // filled.
        if (auto target = text->Get())
        {
            target->SetText(*value);
        }
    }
    return popup;
}

void ChoicePopup::BuildTemplate(const std::shared_ptr<Engine::GameObject>& root)
{
    using Engine::UiFactory;
    auto popup = root->AddComponent<ChoicePopup>();
    auto panel = PopupFrame::Build(root, {900, 700});
    popup->_titleText =
        UiFactory::AddText(UiFactory::Create("Title", panel, {0.5f, 1}, {0, -80}, {800, 90}), "", 50);
    popup->_messageText =
        UiFactory::AddText(UiFactory::Create("Message", panel, {0.5f, 0.5f}, {0, 40}, {800, 300}), "", 34);
    // Yes sits right of the middle and no left. Their positions are 400 apart and each is 360
    // wide, which leaves a gap of 40.
    auto yes = UiFactory::CreateButton("ChoiceYesButton", panel, {0.5f, 0}, {200, 110}, {360, 120}, "",
                                       PopupFrame::AgreeColor);
    auto no = UiFactory::CreateButton("ChoiceNoButton", panel, {0.5f, 0}, {-200, 110}, {360, 120}, "",
                                      PopupFrame::DeclineColor);
    popup->_yesText = yes->GameObject()->GetComponentInChildren<Engine::Text>(true);
    popup->_noText = no->GameObject()->GetComponentInChildren<Engine::Text>(true);
    // The handlers hold the popup weakly, since a strong pointer stored in its own button could
    // keep it alive. The subscriptions are tied to the popup through AddTo.
    std::weak_ptr<ChoicePopup> weak = popup;
    Engine::AddTo(yes->OnClick().Subscribe(
                      [weak](const Engine::Unit&)
                      {
                          if (auto self = weak.lock())
                          {
                              self->PressYes();
                          }
                      }),
                  *popup);
    Engine::AddTo(no->OnClick().Subscribe(
                      [weak](const Engine::Unit&)
                      {
                          if (auto self = weak.lock())
                          {
                              self->PressNo();
                          }
                      }),
                  *popup);
}

// The action is moved to a local before closing, because the close makes the popup layer destroy
// this popup and its fields may be gone afterwards. A second press finds the popup closed and does
// not run the action again.
void ChoicePopup::PressYes()
{
    if (IsClosed())
    {
        return;
    }
    auto action = std::move(_onYes);
    Close();
    if (action)
    {
        action();
    }
}

// The action is dropped without being run. Pressing again does nothing, as Close emits only once.
void ChoicePopup::PressNo()
{
    Close();
}

} // namespace Tessel
