#pragma once

#include "delivery/Storage/ImmutableCredentials.h"
#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/Task.h"

#include <string>

namespace Courier
{

// The identity pool's two unsigned calls over its JSON protocol (POST to the endpoint with
// "X-Amz-Target: AWSCognitoIdentityService.<Operation>" and an application/x-amz-json-1.1
// body): an identity id for the pool, then temporary credentials for that identity.
//
// A refusal of the service (an error status with its "__type" and "message") fails with
// AmazonServiceException, a network failure with Engine::WebRequestException, a cancelled
// token with Engine::OperationCanceledException, an answer without the expected members with
// std::runtime_error. Answers are bounded in size. Main thread only.
class CognitoIdentityClient
{
public:
    explicit CognitoIdentityClient(std::string endpoint);

    Engine::Task<std::string> GetId(std::string identityPoolId, Engine::CancellationToken token) const;
    Engine::Task<ImmutableCredentials> GetCredentialsForIdentity(std::string identityId,
                                                                 Engine::CancellationToken token) const;

    const std::string& Endpoint() const { return _endpoint; }

private:
    std::string _endpoint;
};

} // namespace Courier
