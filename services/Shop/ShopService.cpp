/*
 * Sells coins for store money and hearts for coins, in coroutines that report their outcome as a
 * ShopResult. A coin purchase runs from the master data product to a store receipt, to a saved
 * pending row, to the server's validation. The receipt rows are the state that BuyCoins and
 * ValidatePendingReceipts share: the row is saved before the server is called, so an interrupted
 * purchase can be taken up again from it. A heart purchase keeps no such row, so its checks all
 * come before the payment and the hearts are added only once the coins are spent.
 */
#include "services/Shop/ShopService.h"

#include "data/DataModel.h"
#include "engine/Files/Settings.h"
#include "engine/Log/Log.h"
#include "server_client/Domain/VantorException.h"
#include "server_client/VantorClient.h"
#include "server_client/VantorSettings.h"
#include "services/Heart/HeartService.h"
#include "services/Item/ItemType.h"
#include "services/Player/NextPrimaryIndex.h"
#include "services/Shop/CoinBalance.h"
#include "services/Shop/CoinSpend.h"
#include "services/Shop/DevelopmentStore.h"
#include "services/Time/GameClock.h"
#include "services/Time/TimeText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace Tessel
{

namespace
{
constexpr const char* HeartType = "Heart";
constexpr const char* InfiniteHeartType = "InfiniteHeart";

std::exception_ptr Error(const std::string& message)
{
    return std::make_exception_ptr(std::runtime_error(message));
}

// Looks the row up by transaction id because Validate holds a copy, and the table may have grown
// or moved while the server's answer was awaited. An id without a row changes no status.
void SetReceiptStatus(const std::string& transactionId, int status)
{
    auto& rows = DataModel::PlayerCacheInstance().PlayerReceiptEntities();
    for (auto& row : rows)
    {
        if (row.TransactionId == transactionId)
        {
            row.Status = status;
            row.UpdateDate = std::to_string(GameClock::GetNow());
        }
    }
    DataModel::PlayerCacheInstance().SavePlayerReceiptEntities();
}

// Answers a copy of the row, not a reference into the table, so that Validate can keep it across
// its awaits while other rows are added.
PlayerReceipt AddPendingReceipt(const CoinProduct& product, const DevelopmentStore::Receipt& receipt)
{
    auto& rows = DataModel::PlayerCacheInstance().PlayerReceiptEntities();
    PlayerReceipt row;
    // Taken before the push_back, from the rows that already exist.
    row.PrimaryIndex = NextPrimaryIndex(rows);
    row.IapId = product.IapId;
    row.Status = ShopService::ReceiptPending;
    row.ProductId = product.ProductId;
    row.TransactionId = receipt.TransactionId;
    row.Receipt = receipt.Document;
    row.Price = product.Price;
    row.CreateDate = std::to_string(GameClock::GetNow());
    row.UpdateDate = row.CreateDate;
    rows.push_back(row);
    DataModel::PlayerCacheInstance().SavePlayerReceiptEntities();
    return row;
}

// Both codes for a spend that the coins do not cover become LackCoin; any other failure becomes
// Failed, and the caller passes on the spend's own error beside it.
ShopResultCode CodeOf(Gacha::ResultCode code)
{
    switch (code)
    {
    case Gacha::ResultCode::Success:
        return ShopResultCode::Success;
    case Gacha::ResultCode::LackMoney:
    case Gacha::ResultCode::FailCoinCost:
        return ShopResultCode::LackCoin;
    default:
        return ShopResultCode::Failed;
    }
}
} // namespace

std::vector<CoinProduct> ShopService::CoinProducts()
{
    auto& outgame = DataModel::OutgameCacheInstance();
    const auto& iaps = outgame.Entities<IapProductEntity>();
    std::vector<CoinProduct> products;
    for (const auto& shop : outgame.Entities<ShopCoinEntity>())
    {
        // The first iap_product with the id wins.
        const auto iap = std::find_if(iaps.begin(), iaps.end(), [&](const auto& each) { return each.IapId == shop.IapId; });
        if (iap == iaps.end())
        {
            Engine::Log::Warning(fmt::format("shop_coin names the unknown product {}", shop.IapId));
            continue;
        }
        // Added in 64 bits so that two large ints cannot overflow, then held within 0 and the int
        // maximum: 100 with a bonus of 20 gives 120, and a negative sum gives 0.
        const auto coins = std::clamp<std::int64_t>(std::int64_t{iap->Amount} + iap->BonusAmount, 0,
                                                    std::numeric_limits<int>::max());
        products.push_back({iap->IapId, iap->ProductId, static_cast<int>(coins), iap->Price});
    }
    return products;
}

std::vector<ShopHeartEntity> ShopService::HeartProducts()
{
    return DataModel::OutgameCacheInstance().Entities<ShopHeartEntity>();
}

Engine::Task<ShopResult> ShopService::BuyCoins(int iapId)
{
    const auto products = CoinProducts();
    const auto product =
        std::find_if(products.begin(), products.end(), [&](const auto& each) { return each.IapId == iapId; });
    if (product == products.end())
    {
        co_return ShopResult{ShopResultCode::UnknownProduct, Error(fmt::format("no coin product {}", iapId))};
    }
    const auto receipt =
        DevelopmentStore::Purchase(product->ProductId, ZQ::Vantor::VantorSettings::PlatformId(),
                                   Engine::Settings::Instance().GetString(DevelopmentStore::KeySetting, ""));
    // AddPendingReceipt saves the row before Validate starts its call. If the answer never
    // arrives, the row is still there for ValidatePendingReceipts.
    co_return co_await Validate(AddPendingReceipt(*product, receipt));
}

Engine::Task<int> ShopService::ValidatePendingReceipts()
{
    // The pending rows are copied out first: Validate changes the status in the same table, and a
    // purchase made during an await may append to it, which would break an iteration over the
    // table itself.
    std::vector<PlayerReceipt> pending;
    for (const auto& row : DataModel::PlayerCacheInstance().PlayerReceiptEntities())
    {
        if (row.Status == ReceiptPending)
        {
            pending.push_back(row);
        }
    }
    int validated = 0;
    for (const auto& row : pending)
    {
        // One receipt at a time. Validate turns a failed call into a result code, so one failure
        // does not keep the later receipts from being tried.
        const auto result = co_await Validate(row);
        // A receipt the server had counted before is a success too: of three pending rows, one
        // validated now, one already counted and one refused, the answer is 2.
        validated += result.Code == ShopResultCode::Success ? 1 : 0;
    }
    co_return validated;
}

// Takes the receipt by value because the coroutine goes on using it after its awaits, when a
// reference to the caller's row might no longer hold.
Engine::Task<ShopResult> ShopService::Validate(PlayerReceipt receipt)
{
    using namespace ZQ::Vantor;
    // Starts as a success; only the handlers below replace it, so a non-null Error later means
    // that the call failed.
    ShopResult result{ShopResultCode::Success, nullptr};
    bool isCountedBefore = false;
    try
    {
        const auto price = std::to_string(receipt.Price);
        // Platform 1 uses the Apple request and any other platform the Google one. The Apple
        // request takes the transaction id as an argument of its own; the Google one gets only the
        // receipt document.
        auto validation = VantorSettings::PlatformId() == 1
                              ? VantorClient::ValidatePaidCurrencyForApple(Domain::ValidatePaidCurrencyForAppleRequest(
                                    price, CurrencyUnit, receipt.TransactionId, receipt.Receipt))
                              : VantorClient::ValidatePaidCurrencyForGoogle(
                                    Domain::ValidatePaidCurrencyForGoogleRequest(price, CurrencyUnit, receipt.Receipt));
        const auto answer = co_await std::move(validation);
        SetReceiptStatus(receipt.TransactionId, ReceiptValidated);
        CoinBalance::Set(answer.PaidCurrencyAmount(), answer.FreeCurrencyAmount());
        Engine::Log::Info(fmt::format("purchase of {} validated: {} paid coins", receipt.ProductId,
                                      answer.PaidCurrencyAmount()));
    }
    catch (const Domain::VantorException& e)
    {
        if (e.ErrorType() == Domain::ErrorType::IapDuplicateError)
        {
            // The server has counted this transaction already: a validation whose answer was
            // lost before.
            SetReceiptStatus(receipt.TransactionId, ReceiptValidated);
            // A co_await is not allowed inside a catch handler, so the handler only sets this flag
            // and the balances are fetched after it.
            isCountedBefore = true;
        }
        else
        {
            // Only IapError settles the receipt as refused. After other errors the row keeps its
            // status, so a pending one is tried again by ValidatePendingReceipts.
            const bool isRefused = e.ErrorType() == Domain::ErrorType::IapError;
            if (isRefused)
            {
                SetReceiptStatus(receipt.TransactionId, ReceiptRefused);
            }
            result = ShopResult{isRefused ? ShopResultCode::Refused : ShopResultCode::Failed, std::current_exception()};
        }
    }
    catch (...)
    {
        // Errors that are not a VantorException say nothing about the server's decision, so the
        // receipt is not marked refused here.
        result = ShopResult{ShopResultCode::Failed, std::current_exception()};
    }
    if (result.Error)
    {
        Engine::Log::Error(fmt::format("purchase of {} failed: {}", receipt.ProductId,
                                       Engine::DescribeException(result.Error)));
    }
    else if (isCountedBefore)
    {
        // Its answer carries no balances.
        try
        {
            co_await CoinBalance::Refresh();
        }
        catch (const std::exception& error)
        {
            // The purchase stays a success: the server has already credited the coins, and only
            // the balances shown here are out of date.
            Engine::Log::Warning(std::string("the coin balances could not be fetched: ") + error.what());
        }
    }
    co_return result;
}

Engine::Task<ShopResult> ShopService::BuyHearts(int shopHeartId)
{
    const auto products = HeartProducts();
    const auto product = std::find_if(products.begin(), products.end(),
                                      [&](const auto& each) { return each.PrimaryIndex == shopHeartId; });
    // A row with an unknown heart type is turned away like a missing one, before any coins are
    // spent, since the code below could not tell what to add.
    if (product == products.end() ||
        (product->ShopHeartType != HeartType && product->ShopHeartType != InfiniteHeartType))
    {
        co_return ShopResult{ShopResultCode::UnknownProduct, Error(fmt::format("no heart product {}", shopHeartId))};
    }
    const bool isInfinite = product->ShopHeartType == InfiniteHeartType;
    if (!HeartService::IsInitialized())
    {
        HeartService::InitializeHeart();
    }
    // Brings the hearts up to the present before they are checked; the initialization has to come
    // first.
    HeartService::UpdateHeartInfo(GameClock::GetNow());
    if (!isInfinite && HeartService::CurrentIsInfinite())
    {
        co_return ShopResult{ShopResultCode::HeartInfinite, nullptr};
    }
    // Filling up to exactly the maximum is allowed: with 3 of 5 hearts, a product of 2 passes and
    // one of 3 is refused. An unlimited period skips this check and the one above.
    if (!isInfinite && HeartService::CurrentHeartCount() + product->Heart > HeartService::MaxHeart())
    {
        co_return ShopResult{ShopResultCode::HeartFull, nullptr};
    }

    ZQ::Vantor::Domain::TrackConsumeCurrencyRequest::AcquireObjectList bought;
    // The amount is in minutes for an unlimited period and in hearts otherwise; the name beside it
    // tells which, as in "Heart:3" for the product 3.
    bought.emplace_back(fmt::format("{}:{}", product->ShopHeartType, shopHeartId),
                        isInfinite ? product->Interval : product->Heart);
    const auto paid = co_await CoinSpend::Spend(ItemType::AllCoin, product->Price,
                                                fmt::format("shop_heart:{}", shopHeartId), 1, std::move(bought));
    if (paid.Code != Gacha::ResultCode::Success)
    {
        co_return ShopResult{CodeOf(paid.Code), paid.Error};
    }
    // Read again because the spend awaited the server: the unlimited period is to start now, not
    // when the purchase began.
    const auto now = GameClock::GetNow();
    try
    {
        if (isInfinite)
        {
            // Interval is in minutes and the call takes seconds: 30 becomes 1800. The cast comes
            // before the multiplication so that it is done in 64 bits.
            HeartService::AddInfiniteHeart(static_cast<std::int64_t>(product->Interval) * 60, now);
        }
        else
        {
            HeartService::AddHeart(product->Heart, now);
        }
    }
    catch (...)
    {
        // The coins are spent by now, so the log names the paid product whose hearts are missing.
        Engine::Log::Error(fmt::format("hearts of the paid product {} could not be added: {}", shopHeartId,
                                       Engine::DescribeException(std::current_exception())));
        co_return ShopResult{ShopResultCode::Failed, std::current_exception()};
    }
    co_return ShopResult{ShopResultCode::Success, nullptr};
}

} // namespace Tessel
