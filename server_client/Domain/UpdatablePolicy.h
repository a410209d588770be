#pragma once

#include "server_client/Domain/IPolicy.h"
#include "server_client/Domain/PolicyUtility.h"

#include <string>

namespace ZQ::Vantor::Domain
{

// What every signed-in request needs: the user id and the current access token.
class UpdatablePolicy : public IPolicy
{
public:
    UpdatablePolicy(std::string userId, std::string token)
        : _userId(std::move(userId)), _token(std::move(token))
    {
    }
    const std::string& UserId() const { return _userId; }
    const std::string& Token() const { return _token; }

    void ThrowIfInvalidPolicy() const override
    {
        PolicyUtility::ThrowIfInvalidParameter(_userId, "UserId");
        PolicyUtility::ThrowIfInvalidParameter(_token, "Token");
    }

private:
    std::string _userId;
    std::string _token;
};

} // namespace ZQ::Vantor::Domain
