/*
 * Brings the player to a requested state mostly by calling the ordinary services. The heart, money
 * and coin setters read the present amount and then add or spend only the difference. Stages are
 * cleared one after another through StageService, while missing characters are added inside one
 * player transaction. The full reset works on the store directly instead, so it must end by
 * reloading the player cache.
 */
#include "services/Debug/DebugPlayerTools.h"

#include "data/DataModel.h"
#include "server_client/VantorClient.h"
#include "services/Fluffer/FlufferService.h"
#include "services/Heart/HeartService.h"
#include "services/Item/ItemService.h"
#include "services/Migration/PlayerMigrationData.h"
#include "services/Shop/CoinBalance.h"
#include "services/Shop/CoinSpend.h"
#include "services/Player/PlayerTransaction.h"
#include "services/Stage/MasterInGameData.h"
#include "services/Stage/StageService.h"

#include <fmt/format.h>

#include <charconv>
#include <sstream>
#include <stdexcept>

namespace Tessel
{

namespace
{
// Marks coin changes made here, in the grant entry as well as in the spend.
constexpr std::string_view DebugRoute = "debug";

// from_chars stops at the first character it cannot use, so the parse must also end where the text
// ends: "12x" is refused, as are an empty text, a leading plus and a number too large for int.
int ParseNumber(const std::string& text, std::string_view what)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
    {
        throw std::invalid_argument(fmt::format("{} \"{}\" is not a whole number", what, text));
    }
    return value;
}
} // namespace

void DebugPlayerTools::SetHearts(int count, std::int64_t now)
{
    if (!HeartService::IsInitialized())
    {
        HeartService::InitializeHeart();
    }
    // The hearts are brought up to now before the count is read, so the difference below is taken
    // from the present count.
    HeartService::UpdateHeartInfo(now);
    if (count < 0 || count > HeartService::MaxHeart())
    {
        throw std::invalid_argument(fmt::format("hearts go from 0 to {}", HeartService::MaxHeart()));
    }
    if (HeartService::CurrentIsInfinite())
    {
        throw std::invalid_argument("hearts are infinite now");
    }
    const int current = HeartService::CurrentHeartCount();
    if (count > current)
    {
        HeartService::AddHeart(count - current, now);
    }
    // Hearts are used one by one: going from 5 to 3 runs this twice. When hearts were added above,
    // current - count is negative and the loop does not run.
    for (int spent = 0; spent < current - count; ++spent)
    {
        HeartService::UseHeart();
    }
}

void DebugPlayerTools::SetMoney(int amount)
{
    if (amount < 0)
    {
        throw std::invalid_argument("money cannot be negative");
    }
    // Holding 300, a request for 500 adds 200 and a request for 100 consumes 200. An equal amount
    // goes to Consume with 0.
    const int held = ItemService::Amount(ItemType::Money);
    if (amount > held)
    {
        ItemService::Add(ItemType::Money, amount - held);
    }
    else
    {
        ItemService::Consume(ItemType::Money, held - amount);
    }
}

Engine::Task<int> DebugPlayerTools::SetFreeCoins(int amount, std::int64_t now)
{
    using namespace ZQ::Vantor;
    if (amount < 0)
    {
        throw std::invalid_argument("coins cannot be negative");
    }
    // The server's answer is the base for the difference, not the balance published earlier. When
    // it already equals amount, neither branch runs and nothing is granted or spent.
    const int held = (co_await CoinBalance::Refresh()).Free;
    if (amount > held)
    {
        Domain::TrackGetFreeCurrencyRequest::AcquireObjectList grants;
        // With 100 held and 250 asked for, this grants 150; the id is built from now and that
        // difference.
        grants.emplace_back(fmt::format("debug-{}-{}", now, amount - held), amount - held,
                            std::string(DebugRoute));
        const auto granted = co_await VantorClient::TrackGetFreeCurrency(
            Domain::TrackGetFreeCurrencyRequest(std::move(grants)));
        CoinBalance::Set(granted.PaidCurrencyAmount(), granted.FreeCurrencyAmount());
    }
    else if (amount < held)
    {
        const auto spent =
            co_await CoinSpend::Spend(ItemType::FreeCoin, held - amount, std::string(DebugRoute), 0, {});
        // A spend can fail with an exception attached. That one is rethrown so the caller sees the
        // cause; the general error covers a failure without one.
        if (spent.Code != Gacha::ResultCode::Success)
        {
            if (spent.Error)
            {
                std::rethrow_exception(spent.Error);
            }
            throw std::runtime_error("the game server did not take the coin spend");
        }
    }
    co_return CoinBalance::Current().Free;
}

Reward DebugPlayerTools::ParseItem(std::string_view text)
{
    std::istringstream in{std::string(text)};
    std::string type;
    // An extraction that finds no more text leaves its string alone, so these defaults stand for
    // whatever is left out: "Money" alone reads as ids 0 and 0 with value 1.
    std::string id1 = "0";
    std::string id2 = "0";
    std::string value = "1";
    in >> type >> id1 >> id2 >> value;
    std::string rest;
    // A fifth word is refused. With fewer than four words the stream has already failed, so this
    // read fails too and the short form is accepted.
    if (type.empty() || (in >> rest))
    {
        throw std::invalid_argument("an item is written \"Type id1 id2 value\"");
    }
    const auto item = Reward::FromMaster(type, ParseNumber(id1, "id1"), ParseNumber(id2, "id2"),
                                         ParseNumber(value, "value"));
    if (item.Type == ItemType::None)
    {
        throw std::invalid_argument(fmt::format("\"{}\" is not an item type", type));
    }
    return item;
}

int DebugPlayerTools::GrantAllFluffers(std::int64_t now)
{
    int added = 0;
    RunPlayerTransaction(
        [&]
        {
            for (const auto& fluffer : DataModel::OutgameCacheInstance().Entities<FlufferEntity>())
            {
                // AddFluffer would give a held character a limit break, so held ones are passed
                // over. Rows added earlier in this loop count as held.
                if (!FlufferService::HasFluffer(fluffer.CharaId, fluffer.SkinId))
                {
                    FlufferService::AddFluffer(fluffer.CharaId, fluffer.SkinId, now);
                    ++added;
                }
            }
            FlufferService::SaveInventory();
        });
    return added;
}

void DebugPlayerTools::ClearStage(int stageId)
{
    const auto stage = StageService::GetStage(stageId);
    if (!stage)
    {
        throw std::invalid_argument(fmt::format("stage {} is not in the master data", stageId));
    }
    // Without a detail for the stage's JsonPath the run is recorded with score 0.
    const auto detail = MasterInGameData().FindStageDetail(stage->JsonPath);
    StageService::FinishStage(stageId, detail ? detail->GoldScore : 0, true);
}

void DebugPlayerTools::UnlockStage(int stageId)
{
    // Checked before the loop, because an unknown id would never match there and every stage would
    // be cleared.
    if (!StageService::GetStage(stageId))
    {
        throw std::invalid_argument(fmt::format("stage {} is not in the master data", stageId));
    }
    for (const auto& stage : DataModel::IngameCacheInstance().Entities<StageEntity>())
    {
        // The target itself stays as it is: with stages 1, 2, 3 in table order, unlocking 3 clears
        // 1 and 2 where they are not yet clear.
        if (stage.StageId == stageId)
        {
            return;
        }
        const auto record = StageService::FetchPlayerStage(stage.StageId);
        if (!record || !record->IsClear)
        {
            ClearStage(stage.StageId);
        }
    }
}

void DebugPlayerTools::ResetPlayerData()
{
    auto& model = DataModel::Instance();
    // One transaction covers all the player tables, and the name prefix is what keeps the other
    // tables out of it.
    model.Store().InTransaction(
        [&]
        {
            for (const auto* meta : model.Metas().All())
            {
                if (meta->TableName().starts_with("player_"))
                {
                    model.Store().RecreateTable(*meta);
                }
            }
        });
    PlayerMigrationData::Reset();
    PlayerMigrationData::Save();
    // The cache still holds the rows from before the reset, so it is emptied and read again from
    // the recreated tables.
    auto& players = DataModel::PlayerCacheInstance();
    players.Clear();
    players.LoadAll();
}

} // namespace Tessel
