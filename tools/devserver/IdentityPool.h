#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <mutex>
#include <set>
#include <string>

namespace Tessel::DevServer
{

struct IdentitySettings
{
    // The one pool this stand-in knows, "<region>:<guid>".
    std::string identityPoolId = "ap-northeast-1:00000000-0000-4000-8000-000000000000";
    // The credentials handed out: those the local storage peer accepts (s3rver's own
    // development pair by default). Each answer carries a fresh session token.
    std::string accessKeyId = "S3RVER";
    std::string secretKey = "S3RVER";
    // Seconds until handed-out credentials expire; short, so clients renew them.
    std::int64_t credentialSeconds = 900;
};

// A stand-in for the storage identity pool's two calls over their JSON protocol:
// GetId (an identity id for the pool, remembered) and GetCredentialsForIdentity (temporary
// credentials for a known identity). Refusals answer status 400 with "__type" and "message".
// Safe to call from the server's threads.
class IdentityPool
{
public:
    struct Answer
    {
        int status;
        nlohmann::json body;
    };

    explicit IdentityPool(IdentitySettings settings);

    // One call: target is the X-Amz-Target header ("AWSCognitoIdentityService.GetId"), now the
    // Unix time in seconds.
    Answer Handle(const std::string& target, const std::string& body, std::int64_t now);

private:
    Answer GetId(const nlohmann::json& request);
    Answer GetCredentialsForIdentity(const nlohmann::json& request, std::int64_t now);

    IdentitySettings _settings;
    std::mutex _mutex;
    std::set<std::string> _identities;
};

} // namespace Tessel::DevServer
