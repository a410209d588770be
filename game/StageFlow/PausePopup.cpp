/*
 * Freezes the stage by setting the global time scale to 0 and gives the time back when the popup
 * ends. The three buttons all lead into End, which closes the popup, restores the scale and then
 * runs the chosen action, empty for resume. Show has to store the earlier scale before it writes
 * 0, since RestoreTime later puts that stored value back.
 */
#include "game/StageFlow/PausePopup.h"

#include "game/Popups/PopupFrame.h"

#include "engine/Core/Time.h"
#include "engine/UI/Button.h"
#include "engine/UI/UiFactory.h"

namespace Tessel
{

std::shared_ptr<PausePopup> PausePopup::Show(Actions actions)
{
    auto popup = Open<PausePopup>(TemplatePath);
    if (popup)
    {
        popup->_actions = std::move(actions);
        popup->_timeScale = Engine::Time::TimeScale();
        popup->_isTimeStopped = true;
        Engine::Time::SetTimeScale(0);
    }
    return popup;
}

void PausePopup::BuildTemplate(const std::shared_ptr<Engine::GameObject>& root)
{
    using Engine::UiFactory;
    auto popup = root->AddComponent<PausePopup>();
    auto panel = PopupFrame::Build(root, {860, 1000});
    UiFactory::AddText(UiFactory::Create("Title", panel, {0.5f, 1}, {0, -80}, {780, 100}), "ポーズ", 64);
    UiFactory::AddText(UiFactory::Create("PauseNotice", panel, {0.5f, 0}, {0, 120}, {780, 130}), FailureNotice, 30);
    const struct
    {
        const char* name;
        const char* label;
        Engine::Color color;
        void (PausePopup::*press)();
    } buttons[] = {
        {"PauseResumeButton", "つづける", PopupFrame::AgreeColor, &PausePopup::PressResume},
        {"PauseRetryButton", "リトライ", Engine::Color::FromBytes(120, 190, 255), &PausePopup::PressRetry},
        {"PauseQuitButton", "やめる", PopupFrame::DeclineColor, &PausePopup::PressQuit},
    };
    // Rows go down 170 units apart, at y -240, -410 and -580, which leaves 30 between buttons 140
    // high.
    for (std::size_t i = 0; i < std::size(buttons); ++i)
    {
        auto button = UiFactory::CreateButton(buttons[i].name, panel, {0.5f, 1},
                                              {0, -240 - 170.0f * static_cast<float>(i)}, {480, 140}, buttons[i].label,
                                              buttons[i].color, 52);
        Engine::AddTo(button->OnClick().Subscribe([self = popup.get(), press = buttons[i].press](const Engine::Unit&)
                                                  { (self->*press)(); }),
                      *popup);
    }
}

void PausePopup::PressResume()
{
    End({});
}

void PausePopup::PressRetry()
{
    End(_actions.Retry);
}

void PausePopup::PressQuit()
{
    End(_actions.Quit);
}

void PausePopup::End(const std::function<void()>& action)
{
    if (IsClosed())
    {
        return;
    }
    // The copy keeps the callback alive on the stack: action may refer to a member of this popup,
    // and Close comes before the call.
    auto run = action;
    Close();
    // Time runs again before the action, so what it opens does not begin at scale 0.
    RestoreTime();
    if (run)
    {
        run();
    }
}

void PausePopup::OnDestroy()
{
    // Covers a popup destroyed without passing through End, which would otherwise leave the time
    // scale at 0.
    RestoreTime();
}

void PausePopup::RestoreTime()
{
    // The flag allows one restore per pause, so OnDestroy after End cannot overwrite a scale set
    // in between.
    if (_isTimeStopped)
    {
        _isTimeStopped = false;
        Engine::Time::SetTimeScale(_timeScale);
    }
}

} // namespace Tessel
