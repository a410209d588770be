#pragma once

#include "server_client/Domain/Currency/TrackConsumeCurrencyModel.h"
#include "services/Gacha/GachaResultCode.h"
#include "services/Item/ItemType.h"

#include "engine/Tasks/Task.h"

#include <exception>
#include <string>

namespace Tessel
{

// Pays a coin price on the game server (TrackConsumeCurrency), the one way the services spend
// coins: the gacha's coin options and the heart shop. The new balances of the answer are
// published (CoinBalance). Main thread only.
class CoinSpend
{
public:
    struct Result
    {
        Gacha::ResultCode Code = Gacha::ResultCode::Fail;
        std::exception_ptr Error;
    };

    // A price split into the paid and free coins it spends; Outcome is Success when it can be
    // paid.
    struct Split
    {
        Result Outcome;
        int Paid = 0;
        int Free = 0;
    };

    // Coin spends paid coins, FreeCoin free coins, AllCoin free coins first and then paid ones
    // (the balances fetched from the server first). Answers Success, InvailedSpendCoinType for a
    // type that is no coin, LackMoney when the AllCoin balances do not cover the price,
    // UseCostFail when the balances could not be fetched.
    static Engine::Task<Split> SplitPrice(ItemType costType, int amount);

    // Splits the price (SplitPrice) and spends it. Answers SplitPrice's failures, FailCoinCost
    // when the server refuses the spend (5022), UseCostFail for any other failure.
    static Engine::Task<Result> Spend(ItemType costType, int amount, std::string routeId,
                                      std::int32_t addObjectAmount,
                                      ZQ::Vantor::Domain::TrackConsumeCurrencyRequest::AcquireObjectList objects);

    // The result of a failed spend call: FailCoinCost for the server's refusal (5022),
    // UseCostFail for any other failure. Call from a catch block.
    static Result FailureOfCurrentException();
};

} // namespace Tessel
