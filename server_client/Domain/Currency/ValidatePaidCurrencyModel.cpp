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

private:
    // No precondition: empty identity values are sent empty and the server decides.
    void CheckPrecondition() const override {}

    void WriteFields(Infrastructure::RequestContext& context) const override
    {
        auto [receipt, signature] = DecodeReceipt(_request.Rcpt(), _request.PlId());
        WriteField(context, RequestParamKey::Td, _encryptor->Encrypt(_policy.UserId()));
        WriteField(context, RequestParamKey::Tn, _policy.Token());
        WriteField(context, RequestParamKey::PlId, std::to_string(_request.PlId()));
        WriteField(context, RequestParamKey::Prc, _encryptor->Encrypt(_request.Prc()));
        WriteField(context, RequestParamKey::Lce, _encryptor->Encrypt(_request.Lce()));
        WriteField(context, RequestParamKey::Tr, _request.Tr());
        WriteField(context, RequestParamKey::Rcpt, std::move(receipt));
        WriteField(context, RequestParamKey::Gsig, std::move(signature));
    }

    ValidatePaidCurrencyResponse Decode(const ResponseReader& reader) const override
    {
        return ValidatePaidCurrencyResponse(CurrencyBalanceResponse::Decode(reader),
                                            reader.PlainLong(ResponseParamKey::Pct));
    }
};
} // namespace

Engine::Task<ValidatePaidCurrencyResponse>
ValidatePaidCurrencyModel::ValidatePaidCurrency(UpdatablePolicy policy, ValidatePaidCurrencyRequest request,
                                                std::string requestId,
                                                Engine::CancellationToken cancellationToken) const
{
    return Send(std::make_shared<ValidatePaidCurrencyDomainDecorator>(_encryptor, std::move(request),
                                                                      std::move(policy)),
                ChainOrder::DomainDecoratorFirst, "/api/vd", std::move(cancellationToken),
                std::move(requestId));
}

} // namespace ZQ::Vantor::Domain
