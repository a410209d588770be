#pragma once

#include "game/OutGame/BalanceHeader.h"
#include "game/Popups/GamePopup.h"

#include "services/Shop/ShopService.h"

#include "engine/Scenes/GameObject.h"
#include "engine/Scenes/Ref.h"
#include "engine/Tasks/RunningTask.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

#include <memory>
#include <string>

namespace Tessel
{

// The shop ("Prefab/UI/Popup/ShopPopup"), openable from any screen by one call: the coin page
// lists the coin products ("ShopBuyButton1", "ShopBuyButton2" …, each with its coins and price)
// and the heart page the heart products ("HeartShopBuyButton1" …, with their price in coins);
// "ShopCoinTabButton" and "ShopHeartTabButton" switch pages, "ShopCloseButton" closes. The
// balance header sits on top. Opening it first validates the purchases still pending
// (ShopService::ValidatePendingReceipts). A purchase goes through ShopService; "ShopMessage" says
// how it ended (bought, or why not). One purchase at a time. Main thread only.
class ShopPopup final : public GamePopup
{
public:
    enum class Page
    {
        Coins,
        Hearts,
    };

    static constexpr const char* TemplatePath = "Prefab/UI/Popup/ShopPopup";

    // Opens the shop on the page; empty (logged) when it cannot be opened.
    static std::shared_ptr<ShopPopup> Show(Page page = Page::Coins);
    // The heart shop, as the out-of-hearts popup opens it.
    static std::shared_ptr<ShopPopup> ShowHearts() { return Show(Page::Hearts); }
    static void BuildTemplate(const std::shared_ptr<Engine::GameObject>& root);

    Page ShownPage() const { return _page; }
    bool IsBuying() const { return _buying || _pending; }
    const std::string& Message() const { return _message; }

    void ShowPage(Page page);
    // Buys the product at the index of the shown page (0 is the first).
    void PressBuy(std::size_t index);
    void PressClose();

    // The text a purchase's end shows.
    static std::string MessageOf(ShopResultCode code);

protected:
    void Update() override;

private:
    void SetMessage(std::string message);

    Page _page = Page::Coins;
    std::string _message;
    std::unique_ptr<Engine::RunningTask<ShopResult>> _buying;
    std::unique_ptr<Engine::RunningTask<int>> _pending;
    Engine::Ref<Engine::GameObject> _panel;
    Engine::Ref<Engine::GameObject> _products;
    Engine::Ref<Engine::Text> _title;
    Engine::Ref<Engine::Text> _messageText;
    Engine::Ref<BalanceHeader> _header;
    Engine::Ref<Engine::Image> _coinTab;
    Engine::Ref<Engine::Image> _heartTab;
};

} // namespace Tessel
