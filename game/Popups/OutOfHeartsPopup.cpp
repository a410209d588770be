/*
 * Keeps the popup for an empty heart count up to date and closes it when play is possible again.
 * Each frame Update brings the heart state forward, closes if HasHeart holds, and otherwise lets
 * Refresh redraw the countdown and the unlimited-heart button. PressUseInfinite takes the gift
 * itself and then makes the same choice between closing and refreshing.
 */
#include "game/Popups/OutOfHeartsPopup.h"

#include "game/Map/MapView.h"
#include "game/Popups/PopupFrame.h"
#include "game/Popups/PopupRows.h"
#include "game/Shop/ShopPopup.h"

#include "services/GiftBox/GiftBoxService.h"
#include "services/Heart/HeartService.h"
#include "services/Item/ConvertUtility.h"
#include "services/Time/GameClock.h"

#include "engine/Log/Log.h"
#include "engine/UI/UiFactory.h"

#include <optional>

namespace Tessel
{

namespace
{
using Engine::UiFactory;

// The first unlimited-heart item waiting in the gift box.
std::optional<PlayerGiftBox> HeldInfiniteHeart(std::int64_t now)
{
    // Gifts carry their type as text, so the enum value is converted once and compared as a
    // string.
    const auto infinite = ConvertUtility::ItemType2Str(ItemType::InfiniteHeart);
    for (const auto& gift : GiftBoxService::Gifts(now))
    {
        if (gift.ItemType == infinite)
        {
            // The caller gets its own copy, which stays valid when the gift box changes
            // afterwards.
            return gift;
        }
    }
    return std::nullopt;
}

// Either condition is enough: with a count of 0 and unlimited hearts running, this is true and the
// popup closes.
bool HasHeart()
{
    return HeartService::CurrentIsInfinite() || HeartService::CurrentHeartCount() > 0;
}
} // namespace

std::shared_ptr<OutOfHeartsPopup> OutOfHeartsPopup::Show()
{
    auto popup = Open<OutOfHeartsPopup>(TemplatePath);
    if (popup)
    {
        // Fills the time, which the template leaves empty, without waiting for the first Update.
        popup->Refresh();
    }
    return popup;
}

std::string OutOfHeartsPopup::TimeText() const
{
    return "次のハートまで " + MapView::FormatDuration(HeartService::CurrentHeartInterval());
}

void OutOfHeartsPopup::Refresh()
{
    if (auto time = _time.Get())
    {
        time->SetText(TimeText());
    }
    const auto held = HeldInfiniteHeart(GameClock::GetNow());
    if (auto use = _useInfinite.Get())
    {
        use->SetActive(held.has_value());
    }
    // The name comes from the held gift, so without one the old label stays, on a button that was
    // just hidden.
    if (auto label = _useInfiniteLabel.Get(); label && held)
    {
        label->SetText(HeartService::FetchInfiniteName(held->ItemId1) + " を使う");
    }
}

void OutOfHeartsPopup::Update()
{
    if (IsClosed())
    {
        return;
    }
    // Must come before HasHeart, so that a heart regained by now closes the popup in this frame
    // and not the next.
    HeartService::UpdateHeartInfo(GameClock::GetNow());
    if (HasHeart())
    {
        Close();
        return;
    }
    Refresh();
}

void OutOfHeartsPopup::PressHeartShop()
{
    ShopPopup::ShowHearts();
}

// Looks the gift up again instead of relying on the button being visible, since the box may have
// changed since the last Refresh. The same time is used for the lookup and for receiving.
void OutOfHeartsPopup::PressUseInfinite()
{
    const auto now = GameClock::GetNow();
    if (const auto held = HeldInfiniteHeart(now))
    {
        try
        {
            GiftBoxService::Receive(held->PrimaryIndex, now);
        }
        catch (const GiftBoxException& error)
        {
            // A refused gift is only logged; the check below then decides from the actual heart
            // state, and the popup stays open if there is still no heart.
            Engine::Log::Warning(error.what());
        }
    }
    if (HasHeart())
    {
        Close();
        return;
    }
    Refresh();
}

void OutOfHeartsPopup::BuildTemplate(const std::shared_ptr<Engine::GameObject>& root)
{
    auto popup = root->AddComponent<OutOfHeartsPopup>();
    auto panel = PopupFrame::Build(root, {900, 1000});
    PopupRows::AddTitle(panel, "ハートがありません");
    UiFactory::AddText(UiFactory::Create("Message", panel, {0.5f, 1}, {0, -180}, {800, 120}),
                       "ステージを遊ぶにはハートが1つ必要です。", 36);
    popup->_time = UiFactory::AddText(
        UiFactory::Create("OutOfHeartsTime", panel, {0.5f, 1}, {0, -310}, {800, 100}), "", 52);
    auto use =
        PopupRows::AddButton(panel, "InfiniteHeartUseButton", "無限ハートを使う", {0.5f, 0}, {0, 440},
                             {700, 120}, PopupFrame::AgreeColor, popup, &OutOfHeartsPopup::PressUseInfinite);
    popup->_useInfinite = use->GameObject();
    popup->_useInfiniteLabel = use->GameObject()->GetComponentInChildren<Engine::Text>(true);
    PopupRows::AddButton(panel, "OutOfHeartsShopButton", "ハートショップ", {0.5f, 0}, {0, 290}, {700, 120},
                         PopupFrame::AgreeColor, popup, &OutOfHeartsPopup::PressHeartShop);
    PopupRows::AddButton(panel, "OutOfHeartsWaitButton", "回復を待つ", {0.5f, 0}, {0, 60}, {380, 120},
                         PopupFrame::DeclineColor, popup, &OutOfHeartsPopup::PressWait);
}

} // namespace Tessel
