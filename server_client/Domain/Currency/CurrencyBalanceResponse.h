#pragma once

#include "server_client/Domain/ResponseReader.h"

#include <cstdint>
#include <string>

namespace ZQ::Vantor::Domain
{

// The balances a currency answer carries, with the user id and the renewed access token.
class CurrencyBalanceResponse
{
public:
    CurrencyBalanceResponse(std::string userId, std::int32_t paidCurrencyAmount,
                            std::int32_t freeCurrencyAmount, std::string token)
        : _userId(std::move(userId)), _paidCurrencyAmount(paidCurrencyAmount),
          _freeCurrencyAmount(freeCurrencyAmount), _token(std::move(token))
    {
    }
    // "_td" decrypted, "_cn" and "_fcn" last items, "_tn" decrypted.
    static CurrencyBalanceResponse Decode(const ResponseReader& reader);

    const std::string& UserId() const { return _userId; }
    std::int32_t PaidCurrencyAmount() const { return _paidCurrencyAmount; }
    std::int32_t FreeCurrencyAmount() const { return _freeCurrencyAmount; }
    const std::string& Token() const { return _token; }

private:
    std::string _userId;
    std::int32_t _paidCurrencyAmount;
    std::int32_t _freeCurrencyAmount;
    std::string _token;
};

} // namespace ZQ::Vantor::Domain
