/*
 * Draws the money and coin balances, which arrive in two ways. Coins are pushed: ShowCoins runs
 * when CoinBalance reports. Money is polled: Update calls Refresh about once a second. Create
 * builds the cells, subscribes, and starts a fetch if the coins are not known yet; Update then
 * watches that task, logs a failure and lets it go.
 */
#include "game/OutGame/BalanceHeader.h"

#include "game/OutGame/CurrencyNames.h"

#include "services/Item/ItemService.h"

#include "engine/Core/Time.h"
#include "engine/Log/Log.h"
#include "engine/UI/UiFactory.h"

#include <fmt/format.h>

namespace Tessel
{

namespace
{
using Engine::Color;
using Engine::UiFactory;

const Color BarColor = Color::FromBytes(60, 60, 90, 220);
const Color CellColor = Color::FromBytes(255, 255, 255, 40);
const Color MoneyColor = Color::FromBytes(255, 214, 90);
const Color PaidColor = Color::FromBytes(140, 220, 255);
const Color FreeColor = Color::FromBytes(180, 255, 180);
constexpr float RefreshSeconds = 1;

// The cell at the index of three across a bar of the width.
std::shared_ptr<Engine::Text> AddCell(const std::shared_ptr<Engine::GameObject>& bar, float width, const char* name,
                                      int index, Color color)
{
    // One margin of 20 is taken off, the rest is split in three, and each cell gives up another 20
    // as a gap. At a width of 1080 the pitch is about 353, the cells are about 333 wide, and the
    // last ends at 1060, 20 from the edge.
    const float pitch = (width - 20) / 3;
    auto cell = UiFactory::Create(std::string(name) + "Cell", bar, {0, 0.5f}, {20 + pitch * static_cast<float>(index), 0},
                                  {pitch - 20, 86});
    UiFactory::AddImage(cell, CellColor);
    return UiFactory::AddText(UiFactory::Create(name, cell, {0.5f, 0.5f}, {0, 0}, {pitch - 30, 80}), "", 34,
                              Engine::TextAnchor::MiddleCenter, color);
}
} // namespace

std::shared_ptr<BalanceHeader> BalanceHeader::Create(const std::shared_ptr<Engine::GameObject>& parent,
                                                     float topOffset, float width)
{
    auto bar = UiFactory::Create("BalanceHeader", parent, {0.5f, 1}, {0, -topOffset}, {width, Height});
    UiFactory::AddImage(bar, BarColor);
    auto header = bar->AddComponent<BalanceHeader>();
    header->_money = AddCell(bar, width, "BalanceMoney", 0, MoneyColor);
    header->_paid = AddCell(bar, width, "BalancePaidCoin", 1, PaidColor);
    header->_free = AddCell(bar, width, "BalanceFreeCoin", 2, FreeColor);
    // The cells are in place before the subscription, so ShowCoins can find them even if a balance
    // is reported at once. The handler holds a plain pointer, so the subscription is tied to the
    // header.
    Engine::AddTo(CoinBalance::Balance().Subscribe([self = header.get()](const CoinBalance::Coins& coins)
                                                   { self->ShowCoins(coins); }),
                  *header);
    header->Refresh();
    if (!CoinBalance::Current().IsKnown)
    {
        header->_asking =
            std::make_unique<Engine::RunningTask<CoinBalance::Coins>>(Engine::StartTask(CoinBalance::Refresh()));
    }
    return header;
}

void BalanceHeader::Refresh()
{
    if (auto money = _money.Get())
    {
        money->SetText(fmt::format("{} {}", CurrencyNames::Money, ItemService::Amount(ItemType::Money)));
    }
}

void BalanceHeader::ShowCoins(const CoinBalance::Coins& coins)
{
    // A dash keeps an unknown balance apart from a real 0.
    const auto shown = [&coins](int amount) { return coins.IsKnown ? std::to_string(amount) : std::string("-"); };
    if (auto paid = _paid.Get())
    {
        paid->SetText(fmt::format("{} {}", CurrencyNames::PaidCoin, shown(coins.Paid)));
    }
    if (auto free = _free.Get())
    {
        free->SetText(fmt::format("{} {}", CurrencyNames::FreeCoin, shown(coins.Free)));
    }
}

void BalanceHeader::Update()
{
    if (_asking && _asking->IsDone())
    {
        try
        {
            // The value is not needed, as the coins reach ShowCoins through the subscription; the
            // call is there to raise the task's error.
            _asking->Result();
        }
        catch (const std::exception& error)
        {
            Engine::Log::Warning(std::string("the coin balances could not be fetched: ") + error.what());
        }
        _asking.reset();
    }
    _sinceRefresh += Engine::Time::DeltaTime();
    if (_sinceRefresh >= RefreshSeconds)
    {
        _sinceRefresh = 0;
        Refresh();
    }
}

} // namespace Tessel
