#pragma once

#include "server_client/Domain/DomainModel.h"

#include <cstdint>
#include <string>

namespace ZQ::Vantor::Domain
{

class RegisterUserRequest
{
public:
    static const RegisterUserRequest& Default();
};

// The registration as sent: the store platform of this build.
class InternalRegisterUserRequest
{
public:
    InternalRegisterUserRequest([[maybe_unused]] const RegisterUserRequest& request, std::int32_t platformId)
        : _plId(platformId)
    {
    }
    std::int32_t PlId() const { return _plId; }

private:
    std::int32_t _plId;
};

class RegisterUserResponse
{
public:
    RegisterUserResponse(std::string userId, std::string loginToken)
        : _userId(std::move(userId)), _loginToken(std::move(loginToken))
    {
    }
    const std::string& UserId() const { return _userId; }
    const std::string& LoginToken() const { return _loginToken; }

private:
    std::string _userId;
    std::string _loginToken;
};

// "/api/rgt": creates a user and hands out its long-lived login token. No precondition.
class RegisterUserModel : public DomainModel
{
public:
    using DomainModel::DomainModel;
    Engine::Task<RegisterUserResponse> UserRegister(InternalRegisterUserRequest request,
                                                    Engine::CancellationToken cancellationToken) const;
};

} // namespace ZQ::Vantor::Domain
