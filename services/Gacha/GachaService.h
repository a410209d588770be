#pragma once

#include "data/MasterTables.h"
#include "engine/Tasks/Task.h"
#include "services/Gacha/GachaPlayResultData.h"
#include "services/Shop/CoinSpend.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Tessel
{

// A gacha play: the term check, the draw (GachaLotService), the price and the rewards.
//
// The price is taken before anything is handed out, and the rewards are written only once it
// is paid: a coin price is spent on the game server first (UseGachaCostGem); the money or chance
// points of a local price are taken in the same database transaction that writes the rewards,
// the history and the mission key. When the server refuses or the call fails, nothing local
// changes and the result carries the code and the error; when the outcome of the spend is not
// known, the play is kept and completed by the next one. Main thread only.
class GachaService
{
public:
    // The route id the coin spend of a play is reported under.
    static constexpr const char* RouteId = "gacha";

    // The master rows; nullopt when master data has none.
    static std::optional<Gacha::GachaBaseEntity> GetGacha(int gachaId);
    static std::optional<Gacha::GachaDetailEntity> GetGachaDetail(int gachaId, int detailId);
    // The gacha is open at now: within its start and end dates, and the application is at least
    // its version (version_android).
    static bool IsUnlockGacha(const Gacha::GachaBaseEntity& gacha, std::int64_t now);

    // Plays the option detailId of the gacha at the clock's time. Completes with OutOfTerm for a
    // gacha that is not open (or unknown), Fail for an unknown option, LimitOver when the option
    // has no plays left (GachaPlayLimit), LotFail for a failed draw
    // (nothing paid), the payment's code when paying failed, and Success with the rewards.
    // A play whose coin spend has not been settled (PendingGachaSpend) completes first instead:
    // its spend is sent again under its request id and, once the server answers it (with its
    // stored answer when it had applied it), the items it paid for are handed out; that play's
    // result is the answer.
    static Engine::Task<GachaPlayResultData> PlayGacha(int gachaId, int detailId);
    // A play whose coin spend's outcome is unknown, or whose draw is not written yet, is kept.
    static bool HasPendingPlay();
    // Completes the kept play as PlayGacha does; Fail when none is kept.
    static Engine::Task<GachaPlayResultData> CompletePendingPlay();

    using GemCostResult = CoinSpend::Result;
    // Spends the coin price on the game server, reporting the drawn items as what it bought
    // under the route "gacha:{gachaId}:{detailId}": the price is split by CoinSpend::SplitPrice
    // and its answers are CoinSpend's. The spend is kept as the pending play from before it is
    // sent until its draw is written, or forgotten once the server refused it; a spend whose
    // outcome is unknown stays pending, so its coins are never taken without the draw.
    static Engine::Task<GemCostResult> UseGachaCostGem(ItemType costType, int amount, int gachaId,
                                                       int detailId, std::vector<Gacha::PatternEntity> items);

    // Hands the items out (new characters and furniture into the inventories, a character the
    // player has gains a limit break), adds a history row per item (player_gacha_history) and
    // saves them. Does not open a transaction of its own.
    static std::vector<GachaReward> ApplyGachaRewards(int gachaId, int detailId,
                                                      const std::vector<Gacha::PatternEntity>& items);
};

} // namespace Tessel
