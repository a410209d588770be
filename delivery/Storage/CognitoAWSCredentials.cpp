#include "delivery/Storage/CognitoAWSCredentials.h"

#include "delivery/Storage/AmazonServiceException.h"
#include "engine/Tasks/Waits.h"

namespace Courier
{

CognitoAWSCredentials::CognitoAWSCredentials(std::string identityPoolId, CognitoIdentityClient client,
                                             Clock clock)
    : _identityPoolId(std::move(identityPoolId)), _client(std::move(client)), _clock(std::move(clock))
{
}

bool CognitoAWSCredentials::IsFresh() const
{
    return _credentials && _clock() + RefreshMargin < _credentials->Expiration;
}

Engine::Task<ImmutableCredentials> CognitoAWSCredentials::GetCredentialsAsync(Engine::CancellationToken token)
{
    if (_isRefreshing)
    {
        Engine::WaitUntil refreshed([this] { return !_isRefreshing; }, token);
        co_await refreshed;
    }
    if (!IsFresh())
    {
        auto refresh = Refresh(token);
        co_await std::move(refresh);
    }
    co_return *_credentials;
}

Engine::Task<void> CognitoAWSCredentials::Refresh(Engine::CancellationToken token)
{
    struct RefreshingFlag
    {
        bool& flag;
        explicit RefreshingFlag(bool& f) : flag(f) { flag = true; }
        ~RefreshingFlag() { flag = false; }
    } refreshing(_isRefreshing);

    if (_identityId.empty())
    {
        auto getId = _client.GetId(_identityPoolId, token);
        _identityId = co_await std::move(getId);
    }
    try
    {
        auto getCredentials = _client.GetCredentialsForIdentity(_identityId, token);
        _credentials = co_await std::move(getCredentials);
    }
    catch (const AmazonServiceException&)
    {
        _identityId.clear();
        throw;
    }
}

} // namespace Courier
