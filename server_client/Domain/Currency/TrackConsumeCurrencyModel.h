#pragma once

#include "server_client/Domain/Currency/CurrencyBalanceResponse.h"
#include "server_client/Domain/DomainModel.h"
#include "server_client/Domain/UpdatablePolicy.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ZQ::Vantor::Domain
{

class TrackConsumeCurrencyRequest
{
public:
    // Objects bought by the spend: id and count.
    using AcquireObjectList = std::vector<std::pair<std::string, std::int32_t>>;

    TrackConsumeCurrencyRequest(std::int32_t spendPaidCurrencyAmount, std::int32_t spendFreeCurrencyAmount,
                                std::string routeId, std::int32_t addObjectAmount,
                                AcquireObjectList acquireObjects)
        : _spendPaidCurrencyAmount(spendPaidCurrencyAmount),
          _spendFreeCurrencyAmount(spendFreeCurrencyAmount), _routeId(std::move(routeId)),
          _addObjectAmount(addObjectAmount), _acquireObjects(std::move(acquireObjects))
    {
    }
    std::int32_t SpendPaidCurrencyAmount() const { return _spendPaidCurrencyAmount; }
    std::int32_t SpendFreeCurrencyAmount() const { return _spendFreeCurrencyAmount; }
    const std::string& RouteId() const { return _routeId; }
    std::int32_t AddObjectAmount() const { return _addObjectAmount; }
    const AcquireObjectList& AcquireObjects() const { return _acquireObjects; }

private:
    std::int32_t _spendPaidCurrencyAmount;
    std::int32_t _spendFreeCurrencyAmount;
    std::string _routeId;
    std::int32_t _addObjectAmount;
    AcquireObjectList _acquireObjects;
};

class TrackConsumeCurrencyResponse : public CurrencyBalanceResponse
{
public:
    explicit TrackConsumeCurrencyResponse(CurrencyBalanceResponse balance)
        : CurrencyBalanceResponse(std::move(balance))
    {
    }
};

// "/api/sp": reports a spend of paid and free currency and what it bought.
class TrackConsumeCurrencyModel : public DomainModel
{
public:
    using DomainModel::DomainModel;
    Engine::Task<TrackConsumeCurrencyResponse>
    TrackConsumeCurrency(UpdatablePolicy policy, TrackConsumeCurrencyRequest request, std::string requestId,
                         Engine::CancellationToken cancellationToken) const;
};

} // namespace ZQ::Vantor::Domain
