/*
 * Fills a popup with the running announcements as one text. Show opens the popup first and leaves
 * if that fails, so nothing is marked read without a popup. BuildTemplate lays out the text that
 * Show fills.
 */
#include "game/Announce/AnnouncePopup.h"

#include "game/Popups/PopupFrame.h"
#include "game/Popups/PopupRows.h"

#include "services/Announce/AnnounceService.h"
#include "services/Time/GameClock.h"

#include "engine/UI/UiFactory.h"

namespace Tessel
{

std::shared_ptr<AnnouncePopup> AnnouncePopup::Show()
{
    auto popup = Open<AnnouncePopup>(TemplatePath);
    if (!popup)
    {
        return nullptr;
    }
    auto running = AnnounceService::Running(GameClock::GetNow());
    popup->_body.clear();
    // Walks from the back, so the last entry of the list comes first in the text.
    for (auto entry = running.rbegin(); entry != running.rend(); ++entry)
    {
        // The distance from rbegin is the number of entries already added: of 7 running, the last
        // 5 are shown and the first 2 stay unmarked.
        if (entry - running.rbegin() == static_cast<std::ptrdiff_t>(MaxEntries))
        {
            break;
        }
        popup->_body += "■ " + entry->Title + "\n" + entry->Desc + "\n\n";
        AnnounceService::MarkRead(entry->AnnounceId);
    }
    if (running.empty())
    {
        popup->_body = "お知らせはありません。";
    }
    if (auto body = popup->_bodyText.Get())
    {
        body->SetText(popup->_body);
    }
    return popup;
}

void AnnouncePopup::BuildTemplate(const std::shared_ptr<Engine::GameObject>& root)
{
    using Engine::UiFactory;
    auto popup = root->AddComponent<AnnouncePopup>();
    auto panel = PopupFrame::Build(root, {960, 1400});
    PopupRows::AddTitle(panel, "お知らせ");
    popup->_bodyText =
        UiFactory::AddText(UiFactory::Create("AnnounceBody", panel, {0.5f, 1}, {0, -180}, {860, 1000}), "",
                           34, Engine::TextAnchor::UpperLeft);
    PopupRows::AddButton(panel, "AnnounceCloseButton", "閉じる", {0.5f, 0}, {0, 60}, {380, 120},
                         PopupFrame::AgreeColor, popup, &AnnouncePopup::PressClose);
}

} // namespace Tessel
