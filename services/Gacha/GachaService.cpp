/*
 * Runs a gacha play from checks to written rewards. PlayGacha checks term, option and limit, draws
 * the items, settles the price and ends in WriteDraw, which hands out the items inside one
 * transaction. Coin prices go through UseGachaCostGem and SendSpend, which stores the play as a
 * PendingGachaSpend before the server is asked; money and chance points are taken by a callback
 * inside WriteDraw. CompletePendingPlay joins the same path at SendSpend with the stored items.
 * Order matters: the draw precedes payment, and the stored play is cleared only after a refusal or
 * once the rewards are written.
 */
#include "services/Gacha/GachaService.h"

#include "data/DataModel.h"
#include "data/TimeUtility.h"
#include "data/VersionService.h"
#include "engine/Log/Log.h"
#include "server_client/Domain/RequestId.h"
#include "server_client/Domain/VantorException.h"
#include "server_client/VantorClient.h"
#include "services/Fluffer/FlufferService.h"
#include "services/Furniture/FurnitureService.h"
#include "services/Gacha/GachaLotService.h"
#include "services/Gacha/GachaPlayLimit.h"
#include "services/Gacha/PendingGachaSpend.h"
#include "services/Shop/CoinBalance.h"
#include "services/Item/ConvertUtility.h"
#include "services/Item/ItemService.h"
#include "services/Mission/MissionKeyService.h"
#include "services/Parameter/ParameterService.h"
#include "services/Player/NextPrimaryIndex.h"
#include "services/Player/PlayerInfoService.h"
#include "services/Player/PlayerTransaction.h"
#include "services/Shop/CoinSpend.h"
#include "services/Time/GameClock.h"
#include "services/Time/TimeText.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tessel
{

namespace
{
using Gacha::PatternEntity;
using Gacha::ResultCode;

// Read only for a Money price: the number of chance points that pays for a play in place of money.
constexpr std::string_view ChancePointThreshold = "chance_point_threshold";

std::string Describe(const std::vector<PatternEntity>& items)
{
    std::string text;
    for (const auto& item : items)
    {
        text +=
            fmt::format("{}{} {}-{}", text.empty() ? "" : ", ", item.ItemType, item.ItemId1, item.ItemId2);
    }
    return text;
}

GachaPlayResultData Failed(ResultCode code, std::exception_ptr error = nullptr)
{
    Engine::Log::Error(
        fmt::format("ガチャ費用の消費処理に失敗しました: {0}", Shared::Extension::EnumExt::GetName(code)));
    return GachaPlayResultData{code, {}, std::move(error)};
}

// The mission key a play of the gacha counts for; empty for a gacha of another kind.
std::string_view MissionKeyOf(const Gacha::GachaBaseEntity& gacha)
{
    const auto type = ConvertUtility::Str2ItemType(gacha.GachaType);
    if (type == ItemType::Fluffer)
    {
        return MissionKeyService::FlufferGacha;
    }
    if (type == ItemType::Furniture)
    {
        return MissionKeyService::FurnitureGacha;
    }
    return {};
}

std::exception_ptr Error(const std::string& message)
{
    return std::make_exception_ptr(std::runtime_error(message));
}

// The spend's request, the same for every sending of the play: the drawn items as what it
// bought.
ZQ::Vantor::Domain::TrackConsumeCurrencyRequest SpendRequest(const PendingGachaSpend& play)
{
    // Built from the stored play alone, so a resend after a restart carries the same content as
    // the first sending. Each item is named type:id1:id2 with its ItemVal as the amount, and the
    // route for gacha 12, option 3 is "gacha:12:3".
    ZQ::Vantor::Domain::TrackConsumeCurrencyRequest::AcquireObjectList bought;
    for (const auto& item : play.Items)
    {
        bought.emplace_back(fmt::format("{}:{}:{}", item.ItemType, item.ItemId1, item.ItemId2), item.ItemVal);
    }
    return ZQ::Vantor::Domain::TrackConsumeCurrencyRequest(
        play.SpendPaid, play.SpendFree,
        fmt::format("{}:{}:{}", GachaService::RouteId, play.GachaId, play.DetailId),
        static_cast<std::int32_t>(play.Items.size()), std::move(bought));
}

// Sends the play's spend under its request id. A definite refusal forgets the play; an
// unknown outcome keeps it for the next play; a success keeps it until its draw is written.
Engine::Task<GachaService::GemCostResult> SendSpend(PendingGachaSpend play)
{
    using namespace ZQ::Vantor;
    // Stored before the call, so that a play interrupted while the server works can be sent again
    // under the same request id. A resend stores the same record again.
    play.Save();
    GachaService::GemCostResult result{ResultCode::Success, nullptr};
    try
    {
        // Named tasks: this compiler destroys a temporary of an awaited expression twice.
        auto spend = VantorClient::TrackConsumeCurrencyWithRequestId(play.RequestId, SpendRequest(play));
        const auto answer = co_await std::move(spend);
        CoinBalance::Set(answer.PaidCurrencyAmount(), answer.FreeCurrencyAmount());
    }
    catch (const Domain::VantorException& e)
    {
        const auto type = e.ErrorType();
        // Token errors are not taken as a refusal: the record stays and the next play sends the
        // same request again.
        if (type != Domain::ErrorType::TokenError && type != Domain::ErrorType::LoginTokenError)
        {
            // A definite answer: the server refused the spend, so nothing was taken.
            PendingGachaSpend::Clear();
        }
        result = CoinSpend::FailureOfCurrentException();
    }
    catch (...)
    {
        // No refusal was received, so the record is not cleared and PlayGacha completes this play
        // before it starts another.
        result = CoinSpend::FailureOfCurrentException();
    }
    co_return result;
}

// Hands out the paid items in one transaction with the history and the mission key, then
// forgets the pending play.
GachaPlayResultData WriteDraw(const Gacha::GachaBaseEntity* gacha, int gachaId, int detailId,
                              const std::vector<PatternEntity>& items,
                              const std::function<void()>& payLocally, std::int64_t now);
} // namespace

std::optional<Gacha::GachaBaseEntity> GachaService::GetGacha(int gachaId)
{
    for (const auto& gacha : DataModel::GachaCacheInstance().Entities<Gacha::GachaBaseEntity>())
    {
        if (gacha.GachaId == gachaId)
        {
            return gacha;
        }
    }
    return std::nullopt;
}

std::optional<Gacha::GachaDetailEntity> GachaService::GetGachaDetail(int gachaId, int detailId)
{
    for (const auto& detail : DataModel::GachaCacheInstance().Entities<Gacha::GachaDetailEntity>())
    {
        if (detail.GachaId == gachaId && detail.GachaDetailId == detailId)
        {
            return detail;
        }
    }
    return std::nullopt;
}

bool GachaService::IsUnlockGacha(const Gacha::GachaBaseEntity& gacha, std::int64_t now)
{
    return TimeText::IsWithin(gacha.StartDate, gacha.EndDate, now) &&
           TimeUtility::IsUnlockTargetAppVer(gacha.VersionAndroid, VersionService::AppVersion());
}

bool GachaService::HasPendingPlay()
{
    // A record that Load cannot read counts as no pending play.
    return PendingGachaSpend::Load().has_value();
}

Engine::Task<GachaPlayResultData> GachaService::CompletePendingPlay()
{
    auto pending = PendingGachaSpend::Load();
    if (!pending)
    {
        co_return GachaPlayResultData{ResultCode::Fail, {}, Error("no gacha play is pending")};
    }
    // The term, version and play limit are not checked again, and nothing is drawn again: the
    // stored items are the ones the spend was reported with.
    auto send = SendSpend(*pending);
    auto paid = co_await std::move(send);
    if (paid.Code != ResultCode::Success)
    {
        co_return Failed(paid.Code, paid.Error);
    }
    // The gacha may have left master data since the draw; WriteDraw then gets null and skips the
    // mission key, but still hands out the items.
    const auto gacha = GetGacha(pending->GachaId);
    co_return WriteDraw(
        gacha ? &*gacha : nullptr, pending->GachaId, pending->DetailId, pending->Items, [] {},
        GameClock::GetNow());
}

Engine::Task<GachaPlayResultData> GachaService::PlayGacha(int gachaId, int detailId)
{
    if (HasPendingPlay())
    {
        // The coins of an earlier play may have been spent: that play completes first.
        auto complete = CompletePendingPlay();
        // The requested gachaId and detailId are not played in this case; the caller gets the
        // result of the earlier play.
        co_return co_await std::move(complete);
    }
    const auto now = GameClock::GetNow();
    const auto gacha = GetGacha(gachaId);
    if (!gacha || !IsUnlockGacha(*gacha, now))
    {
        Engine::Log::Error(fmt::format("開催中のガチャではありません: GachaId={0}", gachaId));
        co_return GachaPlayResultData{ResultCode::OutOfTerm, {}, nullptr};
    }
    const auto detail = GetGachaDetail(gachaId, detailId);
    if (!detail)
    {
        const auto message = fmt::format("gacha {} has no play option {}", gachaId, detailId);
        Engine::Log::Error(message);
        co_return GachaPlayResultData{ResultCode::Fail, {}, Error(message)};
    }
    // An option without a limit gives nullopt, which is not equal to 0, so it passes.
    if (GachaPlayLimit::PlaysLeft(*detail, now) == 0)
    {
        const auto message = fmt::format("gacha option {} has no plays left", detailId);
        Engine::Log::Error(message);
        co_return GachaPlayResultData{ResultCode::LimitOver, {}, Error(message)};
    }

    // Drawn before any payment, so a failed draw costs nothing, and the coin spend can report the
    // items.
    const auto items = GachaLotService::LotItem(gachaId, detail->NormalCnt, detail->FixCnt);
    if (items.empty())
    {
        Engine::Log::Error("抽選に失敗しました");
        co_return GachaPlayResultData{ResultCode::LotFail, {}, nullptr};
    }

    const auto costType = ConvertUtility::Str2ItemType(detail->CostItemType);
    const auto amount = detail->CostItemVal;
    // What the local part of the payment takes inside the transaction of the rewards.
    std::function<void()> payLocally = [] {};
    switch (costType)
    {
    case ItemType::Money:
    {
        // Chance points go first: with a threshold of 100 and 130 points, the play takes 100
        // points, leaves 30 and does not touch the money. A threshold of 0 or less turns this off.
        const auto threshold = static_cast<int>(ParameterService::GetNumber(ChancePointThreshold));
        if (threshold > 0 && PlayerInfoService::Info().ChancePoint >= threshold)
        {
            payLocally = [threshold]
            {
                PlayerInfoService::Info().ChancePoint -= threshold;
                PlayerInfoService::Save();
            };
        }
        else if (amount >= 0 && ItemService::Amount(ItemType::Money) >= amount)
        {
            // A negative price is refused by the condition above, since even a balance of 0 would
            // pass the comparison with it. The amount is taken only when WriteDraw runs the
            // callback.
            payLocally = [amount]
            {
                ItemService::ConsumeUnsaved(ItemType::Money, amount);
                ItemService::Save();
            };
        }
        else
        {
            co_return Failed(ResultCode::LackMoney);
        }
        break;
    }
    case ItemType::Coin:
    case ItemType::FreeCoin:
    case ItemType::AllCoin:
    {
        // payLocally stays empty for coins: the server has taken the price by the time this
        // returns Success.
        auto paid = co_await UseGachaCostGem(costType, amount, gachaId, detailId, items);
        if (paid.Code != ResultCode::Success)
        {
            co_return Failed(paid.Code, paid.Error);
        }
        break;
    }
    default:
        co_return Failed(ResultCode::Fail,
                         Error(fmt::format("gacha option {} has the cost type \"{}\", which cannot be paid",
                                           detailId, detail->CostItemType)));
    }

    // now is still the time the play began, so a daily limit is counted for the day it was checked
    // on, even when the spend was answered later.
    co_return WriteDraw(&*gacha, gachaId, detailId, items, payLocally, now);
}

namespace
{
GachaPlayResultData WriteDraw(const Gacha::GachaBaseEntity* gacha, int gachaId, int detailId,
                              const std::vector<PatternEntity>& items,
                              const std::function<void()>& payLocally, std::int64_t now)
{
    GachaPlayResultData result{ResultCode::Success, {}, nullptr};
    try
    {
        // The local payment runs in the same callback as the rewards and counts, so that a reward
        // that fails does not leave the price taken.
        RunPlayerTransaction(
            [&]
            {
                payLocally();
                result.Rewards = GachaService::ApplyGachaRewards(gachaId, detailId, items);
                if (const auto key = gacha ? MissionKeyOf(*gacha) : std::string_view(); !key.empty())
                {
                    MissionKeyService::AddCount(key, now);
                }
                // Looked up by id because a completed play brings no detail row; an option gone
                // from master data is not counted.
                if (const auto detail = GachaService::GetGachaDetail(gachaId, detailId))
                {
                    GachaPlayLimit::CountPlay(*detail, now);
                }
                MissionKeyService::Save();
            });
    }
    catch (const std::exception& e)
    {
        Engine::Log::Error(fmt::format("writing the gacha rewards failed: {0}", e.what()));
        // A fresh result drops rewards that were already collected. A pending record is kept, so
        // the next play tries to hand out the paid draw again.
        return GachaPlayResultData{ResultCode::InvalidReward, {}, std::current_exception()};
    }
    // Cleared only after the transaction has returned: clearing earlier would lose a paid draw if
    // the write then failed.
    PendingGachaSpend::Clear();
    Engine::Log::Info(fmt::format("ガチャ結果: {0}", Describe(items)));
    return result;
}
} // namespace

Engine::Task<GachaService::GemCostResult> GachaService::UseGachaCostGem(ItemType costType, int amount,
                                                                        int gachaId, int detailId,
                                                                        std::vector<PatternEntity> items)
{
    auto splitting = CoinSpend::SplitPrice(costType, amount);
    const auto split = co_await std::move(splitting);
    // No record exists yet, so a price that cannot be split leaves nothing pending.
    if (split.Outcome.Code != ResultCode::Success)
    {
        co_return split.Outcome;
    }
    auto send = SendSpend(PendingGachaSpend{ZQ::Vantor::Domain::RequestId::New(), gachaId, detailId, split.Paid,
                                            split.Free, std::move(items)});
    co_return co_await std::move(send);
}

std::vector<GachaReward> GachaService::ApplyGachaRewards(int gachaId, int detailId,
                                                         const std::vector<PatternEntity>& items)
{
    const auto now = GameClock::GetNow();
    auto& history = DataModel::PlayerCacheInstance().PlayerGachaHistoryEntities();
    // The next id is one above the highest in use: rows 4 and 7 give 8, and an empty history gives
    // 1.
    int historyId = 1;
    for (const auto& row : history)
    {
        historyId = std::max(historyId, row.HistoryId + 1);
    }
    std::vector<GachaReward> rewards;
    bool hasFluffer = false;
    bool hasFurniture = false;
    for (const auto& item : items)
    {
        GachaReward reward{item, ConvertUtility::Str2ItemType(item.ItemType), false};
        if (reward.Type == ItemType::Fluffer)
        {
            reward.IsNew = FlufferService::AddFluffer(item.ItemId1, item.ItemId2, now);
            hasFluffer = true;
        }
        else if (reward.Type == ItemType::Furniture)
        {
            reward.IsNew = FurnitureService::AddFurniture(item.ItemId1, item.ItemId2, now);
            hasFurniture = true;
        }
        else
        {
            // Thrown before the saves below; WriteDraw catches it and answers InvalidReward.
            throw std::invalid_argument(fmt::format("a gacha cannot hand out {}", item.ItemType));
        }
        PlayerGachaHistory row;
        // Asked for inside the loop, as each pushed row changes the history the next index is
        // taken from.
        row.PrimaryIndex = NextPrimaryIndex(history);
        row.HistoryId = historyId++;
        row.GachaId = gachaId;
        row.GachaDetailId = detailId;
        row.ItemType = item.ItemType;
        row.ItemId1 = item.ItemId1;
        row.ItemId2 = item.ItemId2;
        row.ItemVal = item.ItemVal;
        row.CreatedTime = now;
        history.push_back(row);
        rewards.push_back(std::move(reward));
    }
    // Each inventory is saved once after the loop, and only if the draw touched it.
    if (hasFluffer)
    {
        FlufferService::SaveInventory();
    }
    if (hasFurniture)
    {
        FurnitureService::SaveInventory();
    }
    DataModel::PlayerCacheInstance().SavePlayerGachaHistoryEntities();
    return rewards;
}

} // namespace Tessel
