#pragma once

#include "delivery/Storage/CognitoIdentityClient.h"
#include "delivery/Storage/ImmutableCredentials.h"
#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/Task.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace Courier
{

// Credentials of an identity pool's unauthenticated identity, cached and renewed: the
// identity id is fetched once and kept; credentials are fetched when none are cached or
// when the cached ones expire within RefreshMargin. Calls that need credentials while a
// fetch runs wait for that fetch instead of starting their own. A refusal of a cached
// identity id by the service forgets it, so the next fetch asks for a new one.
//
// Main thread only; the waits run in the frame loop.
class CognitoAWSCredentials
{
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    static constexpr std::chrono::minutes RefreshMargin{5};

    CognitoAWSCredentials(std::string identityPoolId, CognitoIdentityClient client,
                          Clock clock = &std::chrono::system_clock::now);

    Engine::Task<ImmutableCredentials> GetCredentialsAsync(Engine::CancellationToken token);

    const std::string& IdentityPoolId() const { return _identityPoolId; }

private:
    bool IsFresh() const;
    Engine::Task<void> Refresh(Engine::CancellationToken token);

    std::string _identityPoolId;
    CognitoIdentityClient _client;
    Clock _clock;
    std::string _identityId;
    std::optional<ImmutableCredentials> _credentials;
    bool _isRefreshing = false;
};

} // namespace Courier
