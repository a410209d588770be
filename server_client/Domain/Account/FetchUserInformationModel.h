/*
 * Declares the call that fetches a user's information, with its request and response types. The
 * caller passes a policy and a request to the model and receives the response through a task.
 */
#pragma once

#include "server_client/Domain/Account/UserInformationResponse.h"
#include "server_client/Domain/DomainModel.h"
#include "server_client/Domain/UpdatablePolicy.h"

#include <cstdint>

namespace ZQ::Vantor::Domain
{

class FetchUserInformationRequest
{
public:
    explicit FetchUserInformationRequest(std::int32_t trackingPointId) : _trackingPointId(trackingPointId) {}
    std::int32_t TrackingPointId() const { return _trackingPointId; }

private:
    std::int32_t _trackingPointId;
};

// Adds no data of its own to the base; it only gives this call a distinct response type.
class FetchUserInformationResponse : public UserInformationResponse
{
public:
    explicit FetchUserInformationResponse(UserInformationResponse profile)
        : UserInformationResponse(std::move(profile))
    {
    }
};

// "/api/gtu": the user's profile and balances.
class FetchUserInformationModel : public DomainModel
{
public:
    using DomainModel::DomainModel;
    // Policy and request are taken by value, so callers can move theirs in.
    Engine::Task<FetchUserInformationResponse>
    FetchUserInformation(UpdatablePolicy policy, FetchUserInformationRequest request,
                         Engine::CancellationToken cancellationToken) const;
};

} // namespace ZQ::Vantor::Domain
