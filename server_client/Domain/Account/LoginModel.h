/*
 * Declares the login call with its request and response types; the credentials travel in the
 * policy, not in the request.
 */
#pragma once

#include "server_client/Domain/DomainModel.h"
#include "server_client/Domain/LoginablePolicy.h"

#include <string>

namespace ZQ::Vantor::Domain
{

// Holds no data, so one shared instance can serve every login.
class LoginRequest
{
public:
    static const LoginRequest& Default();
};

class LoginResponse
{
public:
    LoginResponse(std::string userId, std::string token)
        : _userId(std::move(userId)), _token(std::move(token))
    {
    }
    // Both getters answer references into this object; copy the string if it must outlive the
    // response.
    const std::string& UserId() const { return _userId; }
    const std::string& Token() const { return _token; }

private:
    std::string _userId;
    std::string _token;
};

// "/api/lgn": trades the user id and login token for a fresh access token.
class LoginModel : public DomainModel
{
public:
    using DomainModel::DomainModel;
    Engine::Task<LoginResponse> Login(LoginablePolicy policy, LoginRequest request,
                                      Engine::CancellationToken cancellationToken) const;
};

} // namespace ZQ::Vantor::Domain
