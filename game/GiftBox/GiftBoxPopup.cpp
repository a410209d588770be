/*
 * Fills the gift box popup and carries out its receive buttons. BuildTemplate lays out the popup
 * and ties the buttons to the methods; Show opens it and calls Refresh, which reads the gifts from
 * GiftBoxService. Receive and ReceiveAll set a message about the outcome and then call Refresh, so
 * the rows follow the service's state and no list of gifts is kept here.
 */
#include "game/GiftBox/GiftBoxPopup.h"

#include "game/Advert/GiftBoxAdFlow.h"
#include "game/OutGame/RewardText.h"
#include "game/Popups/PopupFrame.h"
#include "game/Popups/PopupRows.h"

#include "services/GiftBox/GiftBoxService.h"
#include "services/Time/GameClock.h"

#include "engine/UI/UiFactory.h"

#include <fmt/format.h>

#include <ctime>

namespace Tessel
{

namespace
{
using Engine::UiFactory;

// A gift's end as the box shows it: "2026/01/31 まで" (UTC).
std::string Until(std::int64_t limitTime)
{
    // The limit is taken as seconds since the Unix epoch.
    const auto time = static_cast<std::time_t>(limitTime);
    std::tm parts{};
    gmtime_r(&time, &parts);
    // tm counts years from 1900 and months from 0, so tm_year 126 with tm_mon 0 is printed as
    // 2026/01.
    return fmt::format("{}/{:02}/{:02} まで", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
}
} // namespace

// Returns null when Open yields no popup.
std::shared_ptr<GiftBoxPopup> GiftBoxPopup::Show()
{
    auto popup = Open<GiftBoxPopup>(TemplatePath);
    if (popup)
    {
        popup->Refresh();
    }
    return popup;
}

void GiftBoxPopup::Refresh()
{
    auto list = _list.Get();
    if (!list)
    {
        return;
    }
    const auto gifts = GiftBoxService::Gifts(GameClock::GetNow());
    std::vector<PopupRows::Row> rows;
    for (const auto& gift : gifts)
    {
        // Gifts past the seventh get no row until a Refresh finds fewer before them. ReceiveAll
        // passes no ids, so this cut does not restrict it.
        if (rows.size() == MaxRows)
        {
            break;
        }
        // Copied for the handler, because gifts is local and gone by the time the button is
        // pressed.
        const int id = gift.PrimaryIndex;
        const auto reward = Reward::FromMaster(gift.ItemType, gift.ItemId1, gift.ItemId2, gift.RewardValue);
        rows.push_back(
            {fmt::format("{}\n{}  ({})", gift.Desc, RewardText::Of(reward), Until(gift.LimitTime)),
             fmt::format("GiftBoxReceiveButton{}", id), "受け取る", true, [this, id] { Receive(id); }});
    }
    if (rows.empty())
    {
        // An empty box gets a single row of text, with no button name and an empty handler.
        rows.push_back({"プレゼントはありません。", "", "", false, {}});
    }
    PopupRows::Fill(list, rows, 160);
}

void GiftBoxPopup::Receive(int giftId)
{
    // The text of a GiftBoxException is shown to the player as it is. Any other exception leaves
    // this method, and the list is then not refreshed.
    try
    {
        SetMessage(RewardText::Of(GiftBoxService::Receive(giftId, GameClock::GetNow())) +
                   " を受け取りました!");
    }
    catch (const GiftBoxException& error)
    {
        SetMessage(error.what());
    }
    Refresh();
}

void GiftBoxPopup::ReceiveAll()
{
    const auto result = GiftBoxService::ReceiveAll(GameClock::GetNow());
    std::string message = result.Received.empty()
                              ? "受け取れるプレゼントはありませんでした。"
                              : fmt::format("{}件のプレゼントを受け取りました!", result.Received.size());
    // Appended to the first line, so a partial success reports both counts. Only the first
    // failure's reason is given, however many there are.
    if (!result.Failed.empty())
    {
        message += fmt::format("\n{}件は受け取れませんでした: {}", result.Failed.size(),
                               result.Failed.front().Reason);
    }
    SetMessage(std::move(message));
    Refresh();
}

void GiftBoxPopup::PressAd()
{
    GiftBoxAdFlow::Start();
}

// Also keeps the text in _message, so Message() returns it even when there is no text object to
// show it.
void GiftBoxPopup::SetMessage(std::string message)
{
    _message = std::move(message);
    if (auto text = _messageText.Get())
    {
        text->SetText(_message);
    }
}

void GiftBoxPopup::BuildTemplate(const std::shared_ptr<Engine::GameObject>& root)
{
    auto popup = root->AddComponent<GiftBoxPopup>();
    auto panel = PopupFrame::Build(root, {1000, 1600});
    PopupRows::AddTitle(panel, "プレゼントボックス");
    popup->_list = UiFactory::Create("GiftBoxList", panel, {0.5f, 1}, {0, -170}, {920, 1120});
    popup->_messageText = UiFactory::AddText(
        UiFactory::Create("GiftBoxMessage", panel, {0.5f, 0}, {0, 320}, {900, 110}), "", 32);
    PopupRows::AddButton(panel, "GiftBoxAdButton", "広告を見る", {0, 0}, {40, 190}, {400, 110},
                         PopupFrame::AgreeColor, popup, &GiftBoxPopup::PressAd);
    PopupRows::AddButton(panel, "GiftBoxReceiveAllButton", "一括受け取り", {1, 0}, {-40, 190}, {400, 110},
                         PopupFrame::AgreeColor, popup, &GiftBoxPopup::ReceiveAll);
    PopupRows::AddButton(panel, "GiftBoxCloseButton", "閉じる", {0.5f, 0}, {0, 50}, {380, 110},
                         PopupFrame::DeclineColor, popup, &GiftBoxPopup::PressClose);
}

} // namespace Tessel
