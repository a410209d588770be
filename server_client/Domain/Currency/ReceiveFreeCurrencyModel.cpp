#include "server_client/Domain/Currency/ReceiveFreeCurrencyModel.h"

#include "server_client/Domain/DataList.h"
#include "server_client/Domain/DomainDecorator.h"
#include "server_client/Domain/RequestParamKey.h"

namespace ZQ::Vantor::Domain
{

namespace
{
class ReceiveFreeCurrencyDomainDecorator
    : public PolicyBaseDomainDecorator<UpdatablePolicy, ReceiveFreeCurrencyRequest,
                                       ReceiveFreeCurrencyResponse>
{
public:
    using PolicyBaseDomainDecorator::PolicyBaseDomainDecorator;

    Engine::Task<Infrastructure::ResponseContext>
    SendAsync(Infrastructure::RequestContext& context, Engine::CancellationToken cancellationToken,
              const Infrastructure::NextDecorator& next) override
    {
        ThrowIfInvalidPolicy();
        auto ids = nlohmann::ordered_json::array();
        for (const auto& id : _request.FreeCurrencyIds())
        {
            ids.push_back({{"atd", id}});
        }
        WriteContentType(context);
        WriteField(context, RequestParamKey::Td, _encryptor->Encrypt(_policy.UserId()));
        WriteField(context, RequestParamKey::Tn, _policy.Token());
        WriteField(context, RequestParamKey::Rvdl, _encryptor->Encrypt(DataList::Write(ids)));
        auto response = co_await next(context, std::move(cancellationToken));
        const auto answer = ReadAnswer(response);
        SetResponse(ReceiveFreeCurrencyResponse(
            CurrencyBalanceResponse::Decode(ResponseReader(answer, *_encryptor))));
        co_return response;
    }
};
} // namespace

Engine::Task<ReceiveFreeCurrencyResponse>
ReceiveFreeCurrencyModel::ReceiveFreeCurrency(UpdatablePolicy policy, ReceiveFreeCurrencyRequest request,
                                              Engine::CancellationToken cancellationToken) const
{
    auto decorator = std::make_shared<ReceiveFreeCurrencyDomainDecorator>(_encryptor, std::move(request),
                                                                          std::move(policy));
    co_await Post(decorator, ChainOrder::DomainDecoratorFirst, "/api/rvfc", std::move(cancellationToken));
    co_return *decorator->Response();
}

} // namespace ZQ::Vantor::Domain
