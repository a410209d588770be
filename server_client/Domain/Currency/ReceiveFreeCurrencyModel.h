#pragma once

#include "server_client/Domain/Currency/CurrencyBalanceResponse.h"
#include "server_client/Domain/DomainModel.h"
#include "server_client/Domain/UpdatablePolicy.h"

#include <string>
#include <vector>

namespace ZQ::Vantor::Domain
{

class ReceiveFreeCurrencyRequest
{
public:
    explicit ReceiveFreeCurrencyRequest(std::vector<std::string> freeCurrencyIds)
        : _freeCurrencyIds(std::move(freeCurrencyIds))
    {
    }
    const std::vector<std::string>& FreeCurrencyIds() const { return _freeCurrencyIds; }

private:
    std::vector<std::string> _freeCurrencyIds;
};

class ReceiveFreeCurrencyResponse : public CurrencyBalanceResponse
{
public:
    explicit ReceiveFreeCurrencyResponse(CurrencyBalanceResponse balance)
        : CurrencyBalanceResponse(std::move(balance))
    {
    }
};

// "/api/rvfc": receives free currency the server holds for the user. Ids received already
// are answered with 5025 (VantorReceiveFreeCurrencyException).
class ReceiveFreeCurrencyModel : public DomainModel
{
public:
    using DomainModel::DomainModel;
    Engine::Task<ReceiveFreeCurrencyResponse>
    ReceiveFreeCurrency(UpdatablePolicy policy, ReceiveFreeCurrencyRequest request, std::string requestId,
                        Engine::CancellationToken cancellationToken) const;
};

} // namespace ZQ::Vantor::Domain
