/*
 * Sells coins and hearts on two pages of one popup. ShowPage rebuilds the product rows, PressBuy
 * starts a purchase as a task, and Update polls the tasks and turns their results into a message
 * and a fresh balance. Two task pointers carry the state: _pending is the check of earlier
 * receipts begun by Show, and _buying is the purchase under way. While either is set, new
 * purchases and the close button are ignored, so the popup depends on Update to clear them.
 */
#include "game/Shop/ShopPopup.h"

#include "game/OutGame/CurrencyNames.h"
#include "game/OutGame/OutGameAssets.h"
#include "game/Popups/PopupFrame.h"

#include "engine/Log/Log.h"
#include "engine/UI/Button.h"
#include "engine/UI/UiFactory.h"

#include <fmt/format.h>

namespace Tessel
{

namespace
{
using Engine::Color;
using Engine::UiFactory;

const Color RowColor = Color::FromBytes(255, 236, 210);
const Color BuyColor = Color::FromBytes(255, 150, 60);
const Color TabColor = Color::FromBytes(250, 200, 220);
const Color ShownTabColor = Color::FromBytes(240, 110, 160);
// Five rows of 170 take 850, which fits the 900 high holder made in ShowPage; products past the
// fifth get no row.
constexpr std::size_t MaxProducts = 5;
constexpr float RowHeight = 170;

std::string CoinRowText(const CoinProduct& product)
{
    return fmt::format("{} {}", CurrencyNames::PaidCoin, product.Coins);
}

std::string HeartRowText(const ShopHeartEntity& product)
{
    // A product without a description is shown by its type.
    return product.Desc.empty() ? product.ShopHeartType : product.Desc;
}
} // namespace

std::shared_ptr<ShopPopup> ShopPopup::Show(Page page)
{
    auto popup = Open<ShopPopup>(TemplatePath);
    if (popup)
    {
        // Comes before the validation starts, because ShowPage ends by clearing the message line
        // that the validation may write to.
        popup->ShowPage(page);
        // Purchases whose validation never answered are validated again first.
        popup->_pending = std::make_unique<Engine::RunningTask<int>>(
            Engine::StartTask(ShopService::ValidatePendingReceipts()));
    }
    return popup;
}

std::string ShopPopup::MessageOf(ShopResultCode code)
{
    switch (code)
    {
    case ShopResultCode::Success:
        return "購入しました。";
    case ShopResultCode::LackCoin:
        return std::string(CurrencyNames::Coin) + "が足りません。";
    case ShopResultCode::HeartFull:
        return "ハートがいっぱいです。ハートを使ってから購入してください。";
    case ShopResultCode::HeartInfinite:
        return "ハート無限中は購入できません。";
    case ShopResultCode::Refused:
        return "購入を確認できませんでした。";
    case ShopResultCode::UnknownProduct:
        return "この商品は販売していません。";
    // Leaves the switch for the communication message below, which also answers for a value
    // outside the listed codes.
    case ShopResultCode::Failed:
        break;
    }
    return "通信に失敗しました。\n通信環境の良いところで再度お試しください。";
}

void ShopPopup::BuildTemplate(const std::shared_ptr<Engine::GameObject>& root)
{
    auto popup = root->AddComponent<ShopPopup>();
    auto panel = PopupFrame::Build(root, {1000, 1560});
    popup->_panel = panel;
    popup->_header = BalanceHeader::Create(panel, 20, 960);
    popup->_title = UiFactory::AddText(UiFactory::Create("ShopTitle", panel, {0.5f, 1}, {0, -150}, {900, 90}),
                                       "ショップ", 60);
    std::weak_ptr<ShopPopup> weak = popup;
    // Wires a button to an action on the popup. The outer lambda is used only during this call and
    // may capture by reference; the click handler outlives it, so it copies the action and a weak
    // pointer that doesn't keep the popup alive.
    const auto subscribe = [&](const std::shared_ptr<Engine::Button>& button, std::function<void(ShopPopup&)> press)
    {
        Engine::AddTo(button->OnClick().Subscribe(
                          [weak, press](const Engine::Unit&)
                          {
                              if (auto self = weak.lock())
                              {
                                  press(*self);
                              }
                          }),
                      *popup);
    };
    auto coinTab = UiFactory::CreateButton("ShopCoinTabButton", panel, {0.5f, 1}, {-230, -270}, {420, 100},
                                           CurrencyNames::Coin, TabColor, 40);
    // The tab's image is kept so that ShowPage can colour the chosen tab.
    popup->_coinTab = coinTab->GameObject()->GetComponent<Engine::Image>();
    subscribe(coinTab, [](ShopPopup& self) { self.ShowPage(Page::Coins); });
    auto heartTab = UiFactory::CreateButton("ShopHeartTabButton", panel, {0.5f, 1}, {230, -270}, {420, 100},
                                            "ハート", TabColor, 40);
    popup->_heartTab = heartTab->GameObject()->GetComponent<Engine::Image>();
    subscribe(heartTab, [](ShopPopup& self) { self.ShowPage(Page::Hearts); });
    popup->_messageText = UiFactory::AddText(
        UiFactory::Create("ShopMessage", panel, {0.5f, 0}, {0, 200}, {900, 110}), "", 34);
    subscribe(UiFactory::CreateButton("ShopCloseButton", panel, {0.5f, 0}, {0, 50}, {380, 120}, "閉じる",
                                      PopupFrame::DeclineColor),
              [](ShopPopup& self) { self.PressClose(); });
}

void ShopPopup::ShowPage(Page page)
{
    // A page change would wipe the message of the running purchase, so it waits until that has
    // ended.
    if (_buying)
    {
        return;
    }
    _page = page;
    if (auto title = _title.Get())
    {
        title->SetText(page == Page::Coins ? "ショップ" : "ハートショップ");
    }
    if (auto tab = _coinTab.Get())
    {
        tab->SetColor(page == Page::Coins ? ShownTabColor : TabColor);
    }
    if (auto tab = _heartTab.Get())
    {
        tab->SetColor(page == Page::Hearts ? ShownTabColor : TabColor);
    }
    if (auto old = _products.Get())
    {
        // Hidden first, so the old rows can't be seen or pressed beside the new ones even if the
        // removal takes effect later.
        old->SetActive(false);
        Engine::Destroy(*old);
    }
    auto products = UiFactory::Create("ShopProducts", _panel.Get(), {0.5f, 1}, {0, -400}, {900, 900});
    _products = products;

    // Name and price pairs let both pages share the row-building code below.
    std::vector<std::pair<std::string, std::string>> rows;
    if (page == Page::Coins)
    {
        for (const auto& product : ShopService::CoinProducts())
        {
            rows.emplace_back(CoinRowText(product), fmt::format("¥{}", product.Price));
        }
    }
    else
    {
        for (const auto& product : ShopService::HeartProducts())
        {
            rows.emplace_back(HeartRowText(product), CurrencyNames::Price(ItemType::AllCoin, product.Price));
        }
    }
    if (rows.empty())
    {
        UiFactory::AddText(UiFactory::Create("ShopEmpty", products, {0.5f, 1}, {0, -100}, {900, 100}),
                           "販売中の商品はありません。", 40);
    }
    const auto* buttonPrefix = page == Page::Coins ? "ShopBuyButton" : "HeartShopBuyButton";
    // Names count from 1 and indexes from 0: the third coin row is "ShopRow3" with
    // "ShopBuyButton3", lies at -340 and calls PressBuy(2).
    for (std::size_t i = 0; i < rows.size() && i < MaxProducts; ++i)
    {
        auto row = UiFactory::Create(fmt::format("ShopRow{}", i + 1), products, {0.5f, 1},
                                     {0, -RowHeight * static_cast<float>(i)}, {900, RowHeight - 20});
        UiFactory::AddImage(row, RowColor);
        UiFactory::AddText(UiFactory::Create("Name", row, {0, 0.5f}, {30, 0}, {520, 120}), rows[i].first, 40,
                           Engine::TextAnchor::MiddleLeft);
        auto buy = UiFactory::CreateButton(fmt::format("{}{}", buttonPrefix, i + 1), row, {1, 0.5f}, {-20, 0},
                                           {300, 120}, rows[i].second, BuyColor, 38);
        Engine::AddTo(buy->OnClick().Subscribe([this, i](const Engine::Unit&) { PressBuy(i); }), *this);
    }
    SetMessage("");
}

void ShopPopup::PressBuy(std::size_t index)
{
    // One purchase runs at a time, and none starts until the earlier receipts have been dealt
    // with.
    if (_buying || _pending || IsClosed())
    {
        return;
    }
    if (_page == Page::Coins)
    {
        // The list is fetched again for the press, so the index is checked against its present
        // length.
        const auto products = ShopService::CoinProducts();
        if (index >= products.size())
        {
            return;
        }
        _buying = std::make_unique<Engine::RunningTask<ShopResult>>(
            Engine::StartTask(ShopService::BuyCoins(products[index].IapId)));
    }
    else
    {
        const auto products = ShopService::HeartProducts();
        if (index >= products.size())
        {
            return;
        }
        // Hearts are bought by PrimaryIndex, whereas coins go by their IapId.
        _buying = std::make_unique<Engine::RunningTask<ShopResult>>(
            Engine::StartTask(ShopService::BuyHearts(products[index].PrimaryIndex)));
    }
    // Reached only when a purchase has started, so ignored presses make no sound.
    OutGameAssets::PlaySound(OutGameAssets::ButtonSound);
    SetMessage("購入中…");
}

void ShopPopup::Update()
{
    if (_pending && _pending->IsDone())
    {
        // Moved out before Result is read: Result may throw, and a pointer still set would go on
        // blocking purchases and the close button.
        auto pending = std::move(_pending);
        try
        {
            // A result of 0 leaves the message line as it is.
            if (pending->Result() > 0)
            {
                SetMessage("前回の購入を反映しました。");
            }
        }
        catch (const std::exception& error)
        {
            // A failed check is only logged, and the player can go on to buy.
            Engine::Log::Warning(std::string("pending purchases could not be validated: ") + error.what());
        }
        if (auto header = _header.Get())
        {
            header->Refresh();
        }
    }
    if (!_buying || !_buying->IsDone())
    {
        return;
    }
    // Taken out first for the same reason as the receipts, which allows another try after a
    // failure.
    auto buying = std::move(_buying);
    // If Result throws, this keeps its default code, and that code picks the message.
    ShopResult result;
    try
    {
        result = buying->Result();
    }
    catch (const std::exception& error)
    {
        Engine::Log::Error(std::string("the purchase failed: ") + error.what());
    }
    SetMessage(MessageOf(result.Code));
    if (auto header = _header.Get())
    {
        // The balance is reread whatever the outcome, not just after a success.
        header->Refresh();
    }
}

void ShopPopup::PressClose()
{
    // The popup owns both tasks and its Update reads their results, so the button does nothing
    // until they have finished.
    if (!_buying && !_pending)
    {
        Close();
    }
}

void ShopPopup::SetMessage(std::string message)
{
    // Kept in the field as well, so the message is held even when the text object is gone.
    _message = std::move(message);
    if (auto text = _messageText.Get())
    {
        text->SetText(_message);
    }
}

} // namespace Tessel
