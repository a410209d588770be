#pragma once

#include "server_client/Domain/Account/UserInformationResponse.h"
#include "server_client/Domain/DomainModel.h"
#include "server_client/Domain/UpdatablePolicy.h"

#include <string>

namespace ZQ::Vantor::Domain
{

class UpdateUserInformationRequest
{
public:
    explicit UpdateUserInformationRequest(std::string nickname) : _nickname(std::move(nickname)) {}
    const std::string& Nickname() const { return _nickname; }

private:
    std::string _nickname;
};

class UpdateUserInformationResponse : public UserInformationResponse
{
public:
    explicit UpdateUserInformationResponse(UserInformationResponse profile)
        : UserInformationResponse(std::move(profile))
    {
    }
};

// "/api/stu": changes the nickname and answers the whole profile. Its chain logs outside
// the domain decorator.
class UpdateUserInformationModel : public DomainModel
{
public:
    using DomainModel::DomainModel;
    Engine::Task<UpdateUserInformationResponse>
    UpdateUserInformation(UpdatablePolicy policy, UpdateUserInformationRequest request,
                          Engine::CancellationToken cancellationToken) const;
};

} // namespace ZQ::Vantor::Domain
