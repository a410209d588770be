#include "delivery/Storage/CognitoIdentityClient.h"

#include "delivery/Storage/AmazonServiceException.h"
#include "engine/Web/WebRequest.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

namespace Courier
{

namespace
{
// Identity answers are a few hundred bytes; anything far larger is not one.
constexpr std::size_t MaxAnswerBytes = 64 * 1024;

std::string TextMember(const nlohmann::json& object, const char* name)
{
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Posts one operation and answers its JSON object, or throws the service's refusal.
Engine::Task<nlohmann::json> Call(std::string endpoint, std::string operation, std::string member,
                                  std::string value, Engine::CancellationToken token)
{
    nlohmann::json body;
    body[member] = value;
    auto request = Engine::WebRequest::Post(std::move(endpoint), body.dump(), "application/x-amz-json-1.1");
    request.SetRequestHeader("X-Amz-Target", "AWSCognitoIdentityService." + operation);
    request.SetMaxResponseBytes(MaxAnswerBytes);
    auto send = request.Send(token);
    co_await std::move(send);
    const bool refused = request.Result() == Engine::WebRequestResult::ProtocolError;
    if (!refused)
    {
        request.ThrowIfFailed();
    }
    auto answer = nlohmann::json::parse(request.Text(), nullptr, false);
    if (refused)
    {
        // "__type" may be qualified: "com.amazonaws.cognito.identity.model#NotAuthorizedException".
        auto type = answer.is_object() ? TextMember(answer, "__type") : std::string();
        if (const auto hash = type.rfind('#'); hash != std::string::npos)
        {
            type = type.substr(hash + 1);
        }
        const auto message = answer.is_object() ? TextMember(answer, "message") : std::string();
        throw AmazonServiceException(type, type.empty() ? request.Error() : type + ": " + message,
                                     request.ResponseCode());
    }
    if (!answer.is_object())
    {
        throw std::runtime_error("identity service: " + operation + " answer is not a JSON object");
    }
    co_return answer;
}
} // namespace

CognitoIdentityClient::CognitoIdentityClient(std::string endpoint) : _endpoint(std::move(endpoint)) {}

Engine::Task<std::string> CognitoIdentityClient::GetId(std::string identityPoolId,
                                                       Engine::CancellationToken token) const
{
    auto call = Call(_endpoint, "GetId", "IdentityPoolId", identityPoolId, token);
    auto answer = co_await std::move(call);
    auto identityId = TextMember(answer, "IdentityId");
    if (identityId.empty())
    {
        throw std::runtime_error("identity service: GetId answer without IdentityId");
    }
    co_return identityId;
}

Engine::Task<ImmutableCredentials>
CognitoIdentityClient::GetCredentialsForIdentity(std::string identityId,
                                                 Engine::CancellationToken token) const
{
    auto call = Call(_endpoint, "GetCredentialsForIdentity", "IdentityId", identityId, token);
    auto answer = co_await std::move(call);
    const auto it = answer.find("Credentials");
    if (it == answer.end() || !it->is_object())
    {
        throw std::runtime_error("identity service: GetCredentialsForIdentity answer without Credentials");
    }
    const auto& credentials = *it;
    ImmutableCredentials result{TextMember(credentials, "AccessKeyId"),
                                TextMember(credentials, "SecretKey"),
                                TextMember(credentials, "SessionToken"),
                                {}};
    const auto expiration = credentials.find("Expiration");
    if (result.AccessKeyId.empty() || result.SecretKey.empty() || expiration == credentials.end() ||
        !expiration->is_number() || !std::isfinite(expiration->get<double>()) ||
        expiration->get<double>() < 0 || expiration->get<double>() > 1e11)
    {
        throw std::runtime_error(
            "identity service: GetCredentialsForIdentity answer with incomplete Credentials");
    }
    // Seconds of Unix time, possibly with a fraction.
    result.Expiration =
        std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(expiration->get<double>())));
    co_return result;
}

} // namespace Courier
