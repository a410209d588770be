#pragma once

#include "server_client/Domain/Encryptor.h"
#include "server_client/Infrastructure/IAsyncDecorator.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ZQ::Vantor::Domain
{

// The per-operation decorator: writes the operation's form fields, lets the rest of the
// chain run, and decodes the validated answer into Response.
template <typename TRequest, typename TResponse>
class DomainDecorator : public Infrastructure::IAsyncDecorator
{
public:
    DomainDecorator(std::shared_ptr<const Encryptor> encryptor, TRequest request)
        : _encryptor(std::move(encryptor)), _request(std::move(request))
    {
    }

    // Set once the answer was decoded.
    const std::optional<TResponse>& Response() const { return _response; }
    void SetResponse(TResponse response) { _response.emplace(std::move(response)); }

protected:
    // Every form starts with this ordinary field; it does not change the HTTP header.
    static void WriteContentType(Infrastructure::RequestContext& context)
    {
        WriteField(context, "Content-Type", "application/json");
    }
    static void WriteField(Infrastructure::RequestContext& context, std::string_view key, std::string value)
    {
        context.RequestHeaders()[std::string(key)] = std::move(value);
    }
    // The answer as a JSON object (the validator has already checked it).
    static nlohmann::json ReadAnswer(Infrastructure::ResponseContext& response)
    {
        return response.GetResponseAs<nlohmann::json>().value_or(nlohmann::json::object());
    }

    std::shared_ptr<const Encryptor> _encryptor;
    TRequest _request;

private:
    std::optional<TResponse> _response;
};

// A domain decorator with a precondition on the cached identity values.
template <typename TPolicy, typename TRequest, typename TResponse>
class PolicyBaseDomainDecorator : public DomainDecorator<TRequest, TResponse>
{
public:
    PolicyBaseDomainDecorator(std::shared_ptr<const Encryptor> encryptor, TRequest request, TPolicy policy)
        : DomainDecorator<TRequest, TResponse>(std::move(encryptor), std::move(request)),
          _policy(std::move(policy))
    {
    }

    void ThrowIfInvalidPolicy() const { _policy.ThrowIfInvalidPolicy(); }

protected:
    TPolicy _policy;
};

} // namespace ZQ::Vantor::Domain
