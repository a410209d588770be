#pragma once

#include "engine/Scenes/Component.h"
#include "engine/Scenes/Ref.h"
#include "engine/Tasks/RunningTask.h"
#include "engine/UI/Text.h"
#include "services/Shop/CoinBalance.h"

#include <memory>

namespace Tessel
{

// The balances at the top of every out-game screen: the money ("BalanceMoney"), the paid coins
// ("BalancePaidCoin") and the free coins ("BalanceFreeCoin"), each under its one name
// (CurrencyNames). The coins follow CoinBalance, which every currency call updates; when the
// server has not answered since the start, the header asks it once (a failure is logged and
// the coins show "-"). The money is read again every second of frame time and on Refresh.
// Main thread only.
class BalanceHeader final : public Engine::Component
{
public:
    static constexpr float Height = 110;
    static constexpr float ScreenWidth = 1080;

    // Adds the header of the width across the top of the parent (a screen's canvas or a popup's
    // panel), topOffset below its top edge.
    static std::shared_ptr<BalanceHeader> Create(const std::shared_ptr<Engine::GameObject>& parent,
                                                 float topOffset = 0, float width = ScreenWidth);

    void Refresh();

protected:
    void Update() override;

private:
    void ShowCoins(const CoinBalance::Coins& coins);

    Engine::Ref<Engine::Text> _money;
    Engine::Ref<Engine::Text> _paid;
    Engine::Ref<Engine::Text> _free;
    std::unique_ptr<Engine::RunningTask<CoinBalance::Coins>> _asking;
    float _sinceRefresh = 0;
};

} // namespace Tessel
