#pragma once

#include "server_client/Domain/Currency/CurrencyBalanceResponse.h"
#include "server_client/Domain/DomainModel.h"
#include "server_client/Domain/UpdatablePolicy.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace ZQ::Vantor::Domain
{

class TrackGetFreeCurrencyRequest
{
public:
    // Grants: grant id, amount, and the id of what the grant is for.
    using AcquireObjectList = std::vector<std::tuple<std::string, std::int32_t, std::string>>;

    explicit TrackGetFreeCurrencyRequest(AcquireObjectList acquireObjects)
        : _acquireObjects(std::move(acquireObjects))
    {
    }
    const AcquireObjectList& AcquireObjects() const { return _acquireObjects; }

private:
    AcquireObjectList _acquireObjects;
};

class TrackGetFreeCurrencyResponse : public CurrencyBalanceResponse
{
public:
    explicit TrackGetFreeCurrencyResponse(CurrencyBalanceResponse balance)
        : CurrencyBalanceResponse(std::move(balance))
    {
    }
};

// "/api/afc": reports free currency earned in the game. Grant ids the server has seen
// already are answered with 5023 (VantorAcquireFreeCurrencyException).
class TrackGetFreeCurrencyModel : public DomainModel
{
public:
    using DomainModel::DomainModel;
    Engine::Task<TrackGetFreeCurrencyResponse>
    TrackGetFreeCurrency(UpdatablePolicy policy, TrackGetFreeCurrencyRequest request, std::string requestId,
                         Engine::CancellationToken cancellationToken) const;
};

} // namespace ZQ::Vantor::Domain
