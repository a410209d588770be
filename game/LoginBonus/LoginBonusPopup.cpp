/*
 * Receives the day's login bonuses and shows them in popups chained by their close events.
 * ShowToday puts the receipts in a shared vector; ShowFrom opens a popup for one index, fills it
 * through Setup and moves to the next index when it closes. BuildTemplate makes the empty frame
 * and sets the references that Setup fills.
 */
#include "game/LoginBonus/LoginBonusPopup.h"

#include "game/OutGame/RewardText.h"
#include "game/Popups/PopupFrame.h"
#include "game/Popups/PopupRows.h"


#include "engine/UI/UiFactory.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tessel
{

namespace
{
using Engine::Color;
using Engine::UiFactory;

const Color ReceivedColor = Color::FromBytes(200, 230, 200);
const Color TodayColor = Color::FromBytes(255, 210, 120);
const Color ComingColor = Color::FromBytes(240, 240, 240);
constexpr float CellWidth = 130;

// Shows the receipts from the index on, one popup after the other, then runs then.
void ShowFrom(std::shared_ptr<std::vector<LoginBonusReceipt>> receipts, std::size_t index,
              std::function<void()> then)
{
    auto popup =
        index < receipts->size() ? GamePopup::Open<LoginBonusPopup>(LoginBonusPopup::TemplatePath) : nullptr;
    // The end of the list and a popup that did not open are handled alike: the chain stops and
    // then still runs, so the caller is not left waiting.
    if (!popup)
    {
        if (then)
        {
            then();
        }
        return;
    }
    popup->Setup((*receipts)[index]);
    // The handler shares ownership of the receipts, which keeps them alive from one popup to the
    // next. The subscription is tied to the popup it listens to.
    Engine::AddTo(popup->OnClose().Subscribe([receipts, index, then](const Engine::Unit&)
                                             { ShowFrom(receipts, index + 1, then); }),
                  *popup);
}
} // namespace

bool LoginBonusPopup::ShowToday(std::int64_t now, std::function<void()> then)
{
    auto receipts = std::make_shared<std::vector<LoginBonusReceipt>>(LoginBonusService::ReceiveToday(now));
    // Has to be read before the next line moves the pointer away.
    const bool isShown = !receipts->empty();
    ShowFrom(std::move(receipts), 0, std::move(then));
    return isShown;
}

// Adds cells without removing earlier ones, so it is meant to be called once for each opened
// popup.
void LoginBonusPopup::Setup(const LoginBonusReceipt& receipt)
{
    const int count = static_cast<int>(receipt.Days.size());
    // Puts today in the middle of the row where possible. Of 14 days, day 8 gives first 4 and
    // shows days 5 to 11; day 2 is held at 0 and shows 1 to 7; day 14 is held at 7 and shows 8 to
    // 14. A bonus shorter than the row starts at 0.
    const int first = std::clamp(receipt.ReceivedDay - ShownDays / 2 - 1, 0, std::max(0, count - ShownDays));
    const int shown = std::min(count, ShownDays);
    if (auto title = _titleText.Get())
    {
        title->SetText(receipt.Name);
    }
    if (auto days = _days.Get())
    {
        // Centre of the leftmost cell, so that the row is centred: seven cells run from -390 to
        // 390.
        const float left = -CellWidth * static_cast<float>(shown - 1) / 2;
        for (int i = 0; i < shown; ++i)
        {
            // Days are numbered from 1 but stored from 0, hence the day - 1 below.
            const int day = first + i + 1;
            const auto& reward = receipt.Days[static_cast<std::size_t>(day - 1)];
            auto cell =
                UiFactory::Create(fmt::format("LoginBonusDay{}", day), days, {0.5f, 0.5f},
                                  {left + CellWidth * static_cast<float>(i), 0}, {CellWidth - 10, 260});
            UiFactory::AddImage(cell, day < receipt.ReceivedDay    ? ReceivedColor
                                      : day == receipt.ReceivedDay ? TodayColor
                                                                   : ComingColor);
            UiFactory::AddText(UiFactory::Create("Day", cell, {0.5f, 1}, {0, -10}, {CellWidth - 10, 60}),
                               fmt::format("{}日目", day), 30);
            UiFactory::AddText(
                UiFactory::Create("Reward", cell, {0.5f, 0.5f}, {0, -20}, {CellWidth - 16, 150}),
                RewardText::Of(reward), 24);
            if (day <= receipt.ReceivedDay)
            {
                UiFactory::AddText(
                    UiFactory::Create("Received", cell, {0.5f, 0}, {0, 6}, {CellWidth - 10, 50}), "✓", 40,
                    Engine::TextAnchor::MiddleCenter, Color::FromBytes(40, 140, 60));
            }
        }
    }
    // ReceivedDay has to lie between 1 and the number of days, since it indexes the list directly.
    const auto today =
        RewardText::Of(receipt.Days[static_cast<std::size_t>(receipt.ReceivedDay - 1)]);
    // Kept in the member as well, so Message answers even when the label is gone.
    _message = receipt.IsSentToGiftBox
                   ? fmt::format("{}日目: {}\nプレゼントボックスに届けました。", receipt.ReceivedDay, today)
                   : fmt::format("{}日目: {} を受け取りました!", receipt.ReceivedDay, today);
    if (auto message = _messageText.Get())
    {
        message->SetText(_message);
    }
}

// The title, row and message start empty because the template is built before any receipt is
// known.
void LoginBonusPopup::BuildTemplate(const std::shared_ptr<Engine::GameObject>& root)
{
    auto popup = root->AddComponent<LoginBonusPopup>();
    auto panel = PopupFrame::Build(root, {1000, 900});
    popup->_titleText =
        UiFactory::AddText(UiFactory::Create("Title", panel, {0.5f, 1}, {0, -50}, {900, 100}), "", 56);
    popup->_days = UiFactory::Create("LoginBonusDays", panel, {0.5f, 0.5f}, {0, 90}, {960, 270});
    popup->_messageText = UiFactory::AddText(
        UiFactory::Create("LoginBonusMessage", panel, {0.5f, 0}, {0, 210}, {900, 140}), "", 38);
    PopupRows::AddButton(panel, CloseButton, "OK", {0.5f, 0}, {0, 50}, {380, 120}, PopupFrame::AgreeColor,
                         popup, &LoginBonusPopup::PressClose);
}

} // namespace Tessel
