#include "services/Shop/CoinBalance.h"

#include "engine/Streams/BehaviorSubject.h"
#include "server_client/VantorClient.h"

namespace Tessel
{

namespace
{
Engine::BehaviorSubject<CoinBalance::Coins>& Subject()
{
    static Engine::BehaviorSubject<CoinBalance::Coins> subject{CoinBalance::Coins{}};
    return subject;
}
} // namespace

Engine::Observable<CoinBalance::Coins> CoinBalance::Balance()
{
    return Subject();
}

CoinBalance::Coins CoinBalance::Current()
{
    return Subject().Value();
}

void CoinBalance::Set(int paid, int free)
{
    const Coins coins{paid, free, true};
    if (Subject().Value() != coins)
    {
        Subject().OnNext(coins);
    }
}

Engine::Task<CoinBalance::Coins> CoinBalance::Refresh()
{
    using namespace ZQ::Vantor;
    const auto answer = co_await VantorClient::FetchUserInformation(Domain::FetchUserInformationRequest(0));
    Set(answer.PaidCurrencyAmount(), answer.FreeCurrencyAmount());
    co_return Current();
}

void CoinBalance::Reset()
{
    if (Subject().Value() != Coins{})
    {
        Subject().OnNext(Coins{});
    }
}

} // namespace Tessel
