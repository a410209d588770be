/*
 * Runs a countdown that ends in one call of a callback. Update spends the frame time, and Finish
 * is the single way out, reached from there or from the skip press. BuildTemplate stores the text
 * that Update later writes to.
 */
#include "game/Advert/AdCountdownPopup.h"

#include "game/Popups/PopupClick.h"
#include "game/Popups/PopupFrame.h"

#include "engine/Core/Time.h"
#include "engine/UI/UiFactory.h"

#include <cmath>
#include <string>

namespace Tessel
{

std::shared_ptr<AdCountdownPopup> AdCountdownPopup::Show(Finished finished)
{
    auto popup = Open<AdCountdownPopup>(TemplatePath);
    if (popup)
    {
        popup->_finished = std::move(finished);
    }
    return popup;
}

void AdCountdownPopup::BuildTemplate(const std::shared_ptr<Engine::GameObject>& root)
{
    using Engine::UiFactory;
    auto popup = root->AddComponent<AdCountdownPopup>();
    auto panel = PopupFrame::Build(root, {860, 700});
    UiFactory::AddText(UiFactory::Create("Title", panel, {0.5f, 1}, {0, -80}, {780, 90}), "広告 (開発用)",
                       50);
    popup->_countdown = UiFactory::AddText(
        UiFactory::Create("AdCountdownText", panel, {0.5f, 0.5f}, {0, 40}, {760, 200}), "", 90);
    OnClick(UiFactory::CreateButton("AdSkipButton", panel, {0.5f, 0}, {0, 110}, {380, 120}, "スキップ",
                                    PopupFrame::DeclineColor),
            popup, &AdCountdownPopup::PressSkip);
}

void AdCountdownPopup::Update()
{
    if (IsClosed())
    {
        return;
    }
    _remaining -= Engine::Time::DeltaTime();
    if (auto text = _countdown.Get())
    {
        // Rounding up shows 3 for 2.98 and 1 for 0.2, so 0 appears only once the time is up.
        text->SetText(std::to_string(static_cast<int>(std::ceil(std::max(_remaining, 0.0f)))));
    }
    if (_remaining <= 0)
    {
        Finish(true);
    }
}

void AdCountdownPopup::Finish(bool watched)
{
    if (IsClosed())
    {
        return;
    }
    // The callback is taken out before Close, so running it does not depend on the popup's members
    // afterwards.
    auto finished = std::move(_finished);
    Close();
    if (finished)
    {
        finished(watched);
    }
}

} // namespace Tessel
