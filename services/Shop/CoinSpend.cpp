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

Engine::Task<CoinSpend::Result> CoinSpend::Spend(
    ItemType costType, int amount, std::string routeId, std::int32_t addObjectAmount,
    ZQ::Vantor::Domain::TrackConsumeCurrencyRequest::AcquireObjectList objects)
{
    using namespace ZQ::Vantor;
    using Gacha::ResultCode;
    if (costType != ItemType::Coin && costType != ItemType::FreeCoin && costType != ItemType::AllCoin)
    {
        co_return Result{ResultCode::InvailedSpendCoinType,
                         Error(fmt::format("{} is not a coin", ConvertUtility::ItemType2Str(costType)))};
    }
    Result result{ResultCode::Success, nullptr};
    try
    {
        int spendPaid = costType == ItemType::Coin ? amount : 0;
        int spendFree = costType == ItemType::FreeCoin ? amount : 0;
        if (costType == ItemType::AllCoin)
        {
            const auto balance = co_await CoinBalance::Refresh();
            spendFree = std::clamp(balance.Free, 0, std::max(amount, 0));
            spendPaid = amount - spendFree;
            if (spendPaid > balance.Paid)
            {
                co_return Result{ResultCode::LackMoney,
                                 Error(fmt::format("the price {} is more than the {} paid and {} free coins held",
                                                   amount, balance.Paid, balance.Free))};
            }
        }
        const auto answer = co_await VantorClient::TrackConsumeCurrency(Domain::TrackConsumeCurrencyRequest(
            spendPaid, spendFree, std::move(routeId), addObjectAmount, std::move(objects)));
        CoinBalance::Set(answer.PaidCurrencyAmount(), answer.FreeCurrencyAmount());
    }
    catch (const Domain::VantorException& e)
    {
        result = Result{e.ErrorType() == Domain::ErrorType::SpendCoinError ? ResultCode::FailCoinCost
                                                                           : ResultCode::UseCostFail,
                        std::current_exception()};
    }
    catch (...)
    {
        result = Result{ResultCode::UseCostFail, std::current_exception()};
    }
    co_return result;
}

} // namespace Tessel
