#include "server_client/Domain/Currency/ValidatePaidCurrencyModel.h"

#include "server_client/Domain/DomainDecorator.h"
#include "server_client/Domain/RequestParamKey.h"
#include "server_client/Domain/ResponseParamKey.h"

#include <utility>

namespace ZQ::Vantor::Domain
{

namespace
{
// The "rcpt" and "gsig" fields of a receipt document; a document (or Google payload) that is
// not JSON throws nlohmann::json::parse_error.
std::pair<std::string, std::string> DecodeReceipt(const std::string& receipt, std::int32_t platform)
{
    const auto payload = ResponseReader::Text(nlohmann::json::parse(receipt), "Payload");
    switch (platform)
    {
    case 1:
        return {payload, ""};
    case 2:
    {
        const auto store = nlohmann::json::parse(payload);
        return {ResponseReader::Text(store, "json"), ResponseReader::Text(store, "signature")};
    }
    default:
        return {"", ""};
    }
}

class ValidatePaidCurrencyDomainDecorator
    : public PolicyBaseDomainDecorator<UpdatablePolicy, ValidatePaidCurrencyRequest,
                                       ValidatePaidCurrencyResponse>
{
public:
    using PolicyBaseDomainDecorator::PolicyBaseDomainDecorator;

    Engine::Task<Infrastructure::ResponseContext>
    SendAsync(Infrastructure::RequestContext& context, Engine::CancellationToken cancellationToken,
              const Infrastructure::NextDecorator& next) override
    {
        auto [receipt, signature] = DecodeReceipt(_request.Rcpt(), _request.PlId());
        WriteContentType(context);
        WriteField(context, RequestParamKey::Td, _encryptor->Encrypt(_policy.UserId()));
        WriteField(context, RequestParamKey::Tn, _policy.Token());
        WriteField(context, RequestParamKey::PlId, std::to_string(_request.PlId()));
        WriteField(context, RequestParamKey::Prc, _encryptor->Encrypt(_request.Prc()));
        WriteField(context, RequestParamKey::Lce, _encryptor->Encrypt(_request.Lce()));
        WriteField(context, RequestParamKey::Tr, _request.Tr());
        WriteField(context, RequestParamKey::Rcpt, std::move(receipt));
        WriteField(context, RequestParamKey::Gsig, std::move(signature));
        auto response = co_await next(context, std::move(cancellationToken));
        const auto answer = ReadAnswer(response);
        const ResponseReader reader(answer, *_encryptor);
        SetResponse(ValidatePaidCurrencyResponse(CurrencyBalanceResponse::Decode(reader),
                                                 reader.PlainLong(ResponseParamKey::Pct)));
        co_return response;
    }
};
} // namespace

Engine::Task<ValidatePaidCurrencyResponse>
ValidatePaidCurrencyModel::ValidatePaidCurrency(UpdatablePolicy policy, ValidatePaidCurrencyRequest request,
                                                Engine::CancellationToken cancellationToken) const
{
    auto decorator = std::make_shared<ValidatePaidCurrencyDomainDecorator>(_encryptor, std::move(request),
                                                                           std::move(policy));
    co_await Post(decorator, ChainOrder::DomainDecoratorFirst, "/api/vd", std::move(cancellationToken));
    co_return *decorator->Response();
}

} // namespace ZQ::Vantor::Domain
