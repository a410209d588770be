#include "services/Shop/CoinSpend.h"

#include "server_client/Domain/VantorException.h"
#include "server_client/VantorClient.h"
#include "services/Item/ConvertUtility.h"
#include "services/Shop/CoinBalance.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace Tessel
{

namespace
{
std::exception_ptr Error(const std::string& message)
{
    return std::make_exception_ptr(std::runtime_error(message));
}
} // namespace

Engine::Task<CoinSpend::Split> CoinSpend::SplitPrice(ItemType costType, int amount)
{
    using Gacha::ResultCode;
    if (costType != ItemType::Coin && costType != ItemType::FreeCoin && costType != ItemType::AllCoin)
    {
        co_return Split{Result{ResultCode::InvailedSpendCoinType,
                               Error(fmt::format("{} is not a coin", ConvertUtility::ItemType2Str(costType)))}};
    }
    Split split{Result{ResultCode::Success, nullptr}, costType == ItemType::Coin ? amount : 0,
                costType == ItemType::FreeCoin ? amount : 0};
    if (costType != ItemType::AllCoin)
    {
        co_return split;
    }
    try
    {
        const auto balance = co_await CoinBalance::Refresh();
        split.Free = std::clamp(balance.Free, 0, std::max(amount, 0));
        split.Paid = amount - split.Free;
        if (split.Paid > balance.Paid)
        {
            split.Outcome = Result{ResultCode::LackMoney,
                                   Error(fmt::format("the price {} is more than the {} paid and {} free coins held",
                                                     amount, balance.Paid, balance.Free))};
        }
    }
    catch (...)
    {
        split.Outcome = FailureOfCurrentException();
    }
    co_return split;
}

Engine::Task<CoinSpend::Result> CoinSpend::Spend(
    ItemType costType, int amount, std::string routeId, std::int32_t addObjectAmount,
    ZQ::Vantor::Domain::TrackConsumeCurrencyRequest::AcquireObjectList objects)
{
    using namespace ZQ::Vantor;
    auto splitting = SplitPrice(costType, amount);
    const auto split = co_await std::move(splitting);
    if (split.Outcome.Code != Gacha::ResultCode::Success)
    {
        co_return split.Outcome;
    }
    Result result{Gacha::ResultCode::Success, nullptr};
    try
    {
        const auto answer = co_await VantorClient::TrackConsumeCurrency(Domain::TrackConsumeCurrencyRequest(
            split.Paid, split.Free, std::move(routeId), addObjectAmount, std::move(objects)));
        CoinBalance::Set(answer.PaidCurrencyAmount(), answer.FreeCurrencyAmount());
    }
    catch (...)
    {
        result = FailureOfCurrentException();
    }
    co_return result;
}

CoinSpend::Result CoinSpend::FailureOfCurrentException()
{
    using namespace ZQ::Vantor;
    try
    {
        throw;
    }
    catch (const Domain::VantorException& e)
    {
        return Result{e.ErrorType() == Domain::ErrorType::SpendCoinError ? Gacha::ResultCode::FailCoinCost
                                                                         : Gacha::ResultCode::UseCostFail,
                      std::current_exception()};
    }
    catch (...)
    {
        return Result{Gacha::ResultCode::UseCostFail, std::current_exception()};
    }
}

} // namespace Tessel
