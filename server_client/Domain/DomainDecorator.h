#pragma once

#include "server_client/Domain/Encryptor.h"
#include "server_client/Domain/RequestParamKey.h"
#include "server_client/Domain/ResponseParseException.h"
#include "server_client/Domain/ResponseReader.h"
#include "server_client/Infrastructure/IAsyncDecorator.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ZQ::Vantor::Domain
{

// The per-operation decorator: checks the operation's precondition, writes the
// "Content-Type" field, the operation's own fields and, for a state-changing operation, its
// request id; lets the rest of the chain run, and decodes the validated answer into Response.
template <typename TRequest, typename TResponse>
class DomainDecorator : public Infrastructure::IAsyncDecorator
{
public:
    using ResponseType = TResponse;

    DomainDecorator(std::shared_ptr<const Encryptor> encryptor, TRequest request)
        : _encryptor(std::move(encryptor)), _request(std::move(request))
    {
    }

    Engine::Task<Infrastructure::ResponseContext> SendAsync(Infrastructure::RequestContext& context,
                                                            Engine::CancellationToken cancellationToken,
                                                            const Infrastructure::NextDecorator& next) final
    {
        CheckPrecondition();
        // Every form starts with this ordinary field; it does not change the HTTP header.
        WriteField(context, "Content-Type", "application/json");
        WriteFields(context);
        if (!_requestId.empty())
        {
            WriteField(context, RequestParamKey::Rqid, _requestId);
        }
        Infrastructure::ResponseContext response = co_await next(context, std::move(cancellationToken));
        // The validator has already checked that the answer is a JSON object.
        static const auto noAnswer = nlohmann::json::object();
        const auto* answer = response.GetResponse<nlohmann::json>();
        try
        {
            SetResponse(Decode(ResponseReader(answer ? *answer : noAnswer, *_encryptor)));
        }
        catch (const ResponseParseException& error)
        {
            throw ResponseParseException(
                fmt::format("The answer of {} cannot be read: {}", context.Path(), error.what()));
        }
        co_return response;
    }

    // Set once the answer was decoded.
    const std::optional<TResponse>& Response() const { return _response; }
    void SetResponse(TResponse response) { _response.emplace(std::move(response)); }

    // The id of the state-changing operation this attempt belongs to; none by default.
    void SetRequestId(std::string requestId) { _requestId = std::move(requestId); }

protected:
    // Throws before anything is written when the request cannot be sent; none by default.
    virtual void CheckPrecondition() const {}
    // The operation's fields, in the order the server expects them.
    virtual void WriteFields(Infrastructure::RequestContext& context) const = 0;
    virtual TResponse Decode(const ResponseReader& reader) const = 0;

    static void WriteField(Infrastructure::RequestContext& context, std::string_view key, std::string value)
    {
        context.RequestHeaders()[std::string(key)] = std::move(value);
    }

    std::shared_ptr<const Encryptor> _encryptor;
    TRequest _request;

private:
    std::string _requestId;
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
    void CheckPrecondition() const override { ThrowIfInvalidPolicy(); }

    TPolicy _policy;
};

} // namespace ZQ::Vantor::Domain
