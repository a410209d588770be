#pragma once

#include "server_client/Domain/Currency/CurrencyBalanceResponse.h"
#include "server_client/Domain/DomainModel.h"
#include "server_client/Domain/UpdatablePolicy.h"

#include <cstdint>
#include <string>

namespace ZQ::Vantor::Domain
{

class ValidatePaidCurrencyForAppleRequest
{
public:
    ValidatePaidCurrencyForAppleRequest(std::string price, std::string localCurrencyUnit,
                                        std::string transactionId, std::string receipt)
        : _price(std::move(price)), _localCurrencyUnit(std::move(localCurrencyUnit)),
          _transactionId(std::move(transactionId)), _receipt(std::move(receipt))
    {
    }
    const std::string& Price() const { return _price; }
    const std::string& LocalCurrencyUnit() const { return _localCurrencyUnit; }
    const std::string& TransactionId() const { return _transactionId; }
    const std::string& Receipt() const { return _receipt; }

private:
    std::string _price;
    std::string _localCurrencyUnit;
    std::string _transactionId;
    std::string _receipt;
};

class ValidatePaidCurrencyForGoogleRequest
{
public:
    ValidatePaidCurrencyForGoogleRequest(std::string price, std::string localCurrencyUnit,
                                         std::string receipt)
        : _price(std::move(price)), _localCurrencyUnit(std::move(localCurrencyUnit)),
          _receipt(std::move(receipt))
    {
    }
    const std::string& Price() const { return _price; }
    const std::string& LocalCurrencyUnit() const { return _localCurrencyUnit; }
    const std::string& Receipt() const { return _receipt; }

private:
    std::string _price;
    std::string _localCurrencyUnit;
    std::string _receipt;
};

// A purchase validation as sent, with the platform number that decides how the receipt
// document is decoded.
class ValidatePaidCurrencyRequest
{
public:
    ValidatePaidCurrencyRequest(const ValidatePaidCurrencyForAppleRequest& request, std::int32_t plId)
        : _plId(plId), _prc(request.Price()), _lce(request.LocalCurrencyUnit()), _tr(request.TransactionId()),
          _rcpt(request.Receipt())
    {
    }
    ValidatePaidCurrencyRequest(const ValidatePaidCurrencyForGoogleRequest& request, std::int32_t plId)
        : _plId(plId), _prc(request.Price()), _lce(request.LocalCurrencyUnit()), _rcpt(request.Receipt())
    {
    }
    std::int32_t PlId() const { return _plId; }
    const std::string& Prc() const { return _prc; }
    const std::string& Lce() const { return _lce; }
    const std::string& Tr() const { return _tr; }
    const std::string& Rcpt() const { return _rcpt; }

private:
    std::int32_t _plId;
    std::string _prc;
    std::string _lce;
    std::string _tr;
    std::string _rcpt;
};

class ValidatePaidCurrencyResponse : public CurrencyBalanceResponse
{
public:
    ValidatePaidCurrencyResponse(CurrencyBalanceResponse balance, std::int64_t purchasedAt)
        : CurrencyBalanceResponse(std::move(balance)), _purchasedAt(purchasedAt)
    {
    }
    std::int64_t PurchasedAt() const { return _purchasedAt; }

private:
    std::int64_t _purchasedAt;
};

// "/api/vd": reports a store purchase for validation and answers the new balances. The
// receipt is the engine's receipt document, a JSON object whose "Payload" holds the store's
// receipt: sent as it is for platform 1, split into "json" and "signature" for platform 2.
// Unlike the other signed-in operations it has no precondition: empty identity values are
// sent empty and the server decides.
class ValidatePaidCurrencyModel : public DomainModel
{
public:
    using DomainModel::DomainModel;
    Engine::Task<ValidatePaidCurrencyResponse>
    ValidatePaidCurrency(UpdatablePolicy policy, ValidatePaidCurrencyRequest request, std::string requestId,
                         Engine::CancellationToken cancellationToken) const;
};

} // namespace ZQ::Vantor::Domain
