#pragma once

#include "server_client/Domain/IPolicy.h"
#include "server_client/Domain/PolicyUtility.h"

#include <string>

namespace ZQ::Vantor::Domain
{

// What a login needs: the user id and the login token.
class LoginablePolicy : public IPolicy
{
public:
    LoginablePolicy(std::string userId, std::string loginToken)
        : _userId(std::move(userId)), _loginToken(std::move(loginToken))
    {
    }
    const std::string& UserId() const { return _userId; }
    const std::string& LoginToken() const { return _loginToken; }

    void ThrowIfInvalidPolicy() const override
    {
        PolicyUtility::ThrowIfInvalidParameter(_userId, "UserId");
        PolicyUtility::ThrowIfInvalidParameter(_loginToken, "LoginToken");
    }

private:
    std::string _userId;
    std::string _loginToken;
};

} // namespace ZQ::Vantor::Domain
