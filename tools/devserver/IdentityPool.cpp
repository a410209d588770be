/*
 * Answers two identity calls from memory: one makes an identity id for the configured pool and
 * remembers it, the other hands out the configured credentials for a remembered id. Handle parses
 * the body and picks the operation by target, so a client needs a successful GetId before its
 * credentials call. The set of ids is the shared state and is touched under the mutex; it starts
 * empty with each new pool object.
 */
#include "tools/devserver/IdentityPool.h"

#include "tools/devserver/detail/RandomIds.h"

namespace Tessel::DevServer
{

namespace
{
constexpr std::size_t MaxRequestBytes = 16 * 1024;
// Identities are kept in memory; past this many the oldest are forgotten with the rest.
constexpr std::size_t MaxIdentities = 100000;

IdentityPool::Answer Refusal(const std::string& type, const std::string& message)
{
    return {400, {{"__type", type}, {"message", message}}};
}

// A missing member and one of another type both give an empty string, so callers need one
// comparison to refuse either.
std::string TextMember(const nlohmann::json& object, const char* name)
{
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}
} // namespace

IdentityPool::IdentityPool(IdentitySettings settings) : _settings(std::move(settings)) {}

IdentityPool::Answer IdentityPool::Handle(const std::string& target, const std::string& body,
                                          std::int64_t now)
{
    // Parsing runs with exceptions off, so bad JSON yields a discarded value. An oversized body
    // gets the same value unparsed, and the object test below refuses both.
    const auto request = body.size() <= MaxRequestBytes ? nlohmann::json::parse(body, nullptr, false)
                                                        : nlohmann::json(nlohmann::json::value_t::discarded);
    if (!request.is_object())
    {
        return Refusal("SerializationException", "the request body is not a JSON object");
    }
    if (target == "AWSCognitoIdentityService.GetId")
    {
        return GetId(request);
    }
    if (target == "AWSCognitoIdentityService.GetCredentialsForIdentity")
    {
        return GetCredentialsForIdentity(request, now);
    }
    return Refusal("UnknownOperationException", "unknown operation");
}

IdentityPool::Answer IdentityPool::GetId(const nlohmann::json& request)
{
    const auto poolId = TextMember(request, "IdentityPoolId");
    if (poolId != _settings.identityPoolId)
    {
        // The echoed name is cut to 128 bytes, so a long request value does not come back whole.
        return Refusal("ResourceNotFoundException",
                       "IdentityPool '" + poolId.substr(0, 128) + "' not found.");
    }
    // For "ap-northeast-1:0000..." this is "ap-northeast-1", and the new id is that, a colon and
    // the random part. A pool id without a colon is used whole.
    const auto region = poolId.substr(0, poolId.find(':'));
    auto identityId = region + ":" + detail::RandomIds::Hex(16);
    std::lock_guard lock(_mutex);
    // Clearing comes before the insert, so the new id survives. A client holding an older id is
    // then told it is not found and has to call GetId again.
    if (_identities.size() >= MaxIdentities)
    {
        _identities.clear();
    }
    _identities.insert(identityId);
    return {200, {{"IdentityId", identityId}}};
}

IdentityPool::Answer IdentityPool::GetCredentialsForIdentity(const nlohmann::json& request, std::int64_t now)
{
    const auto identityId = TextMember(request, "IdentityId");
    {
        // The inner block ends the lock after the lookup; the answer needs just _settings, which
        // no method changes.
        std::lock_guard lock(_mutex);
        if (!_identities.contains(identityId))
        {
            return Refusal("ResourceNotFoundException",
                           "Identity '" + identityId.substr(0, 128) + "' not found.");
        }
    }
    // Expiration is an absolute time: now 1000 with 900 seconds gives 1900. The session token is
    // not remembered, and an identity may ask repeatedly.
    return {200,
            {{"IdentityId", identityId},
             {"Credentials",
              {{"AccessKeyId", _settings.accessKeyId},
               {"SecretKey", _settings.secretKey},
               {"SessionToken", detail::RandomIds::Hex(32)},
               {"Expiration", now + _settings.credentialSeconds}}}}};
}

} // namespace Tessel::DevServer
