#pragma once

#include "server_client/Domain/ResponseReader.h"

#include <cstdint>
#include <string>

namespace ZQ::Vantor::Domain
{

// The profile of a user as the server answers it; the two times are the server's texts.
class UserInformationResponse
{
public:
    UserInformationResponse(std::string userId, std::int32_t paidCurrencyAmount,
                            std::int32_t freeCurrencyAmount, std::string token, std::string displayableUserId,
                            std::string nickname, std::string lastLoginAt, std::string gameStartAt);
    // "_td", "_cn", "_fcn", "_tn", "_usid" (plain), "_ncn", "_lgt", "_gst".
    static UserInformationResponse Decode(const ResponseReader& reader);

    const std::string& UserId() const { return _userId; }
    std::int32_t PaidCurrencyAmount() const { return _paidCurrencyAmount; }
    std::int32_t FreeCurrencyAmount() const { return _freeCurrencyAmount; }
    const std::string& Token() const { return _token; }
    const std::string& DisplayableUserId() const { return _displayableUserId; }
    const std::string& Nickname() const { return _nickname; }
    const std::string& LastLoginAt() const { return _lastLoginAt; }
    const std::string& GameStartAt() const { return _gameStartAt; }

private:
    std::string _userId;
    std::int32_t _paidCurrencyAmount;
    std::int32_t _freeCurrencyAmount;
    std::string _token;
    std::string _displayableUserId;
    std::string _nickname;
    std::string _lastLoginAt;
    std::string _gameStartAt;
};

} // namespace ZQ::Vantor::Domain
