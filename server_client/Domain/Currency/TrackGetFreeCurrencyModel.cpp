#include "server_client/Domain/Currency/TrackGetFreeCurrencyModel.h"

#include "server_client/Domain/DataList.h"
#include "server_client/Domain/DomainDecorator.h"
#include "server_client/Domain/RequestParamKey.h"

namespace ZQ::Vantor::Domain
{

namespace
{
class TrackGetFreeCurrencyDomainDecorator
    : public PolicyBaseDomainDecorator<UpdatablePolicy, TrackGetFreeCurrencyRequest,
                                       TrackGetFreeCurrencyResponse>
{
public:
    using PolicyBaseDomainDecorator::PolicyBaseDomainDecorator;

    Engine::Task<Infrastructure::ResponseContext>
    SendAsync(Infrastructure::RequestContext& context, Engine::CancellationToken cancellationToken,
              const Infrastructure::NextDecorator& next) override
    {
        ThrowIfInvalidPolicy();
        auto grants = nlohmann::ordered_json::array();
        for (const auto& [id, amount, objectId] : _request.AcquireObjects())
        {
            grants.push_back({{"atd", id}, {"am", amount}, {"itd", objectId}});
        }
        WriteContentType(context);
        WriteField(context, RequestParamKey::Td, _encryptor->Encrypt(_policy.UserId()));
        WriteField(context, RequestParamKey::Tn, _policy.Token());
        WriteField(context, RequestParamKey::Afdl, _encryptor->Encrypt(DataList::Write(grants)));
        auto response = co_await next(context, std::move(cancellationToken));
        const auto answer = ReadAnswer(response);
        SetResponse(TrackGetFreeCurrencyResponse(
            CurrencyBalanceResponse::Decode(ResponseReader(answer, *_encryptor))));
        co_return response;
    }
};
} // namespace

Engine::Task<TrackGetFreeCurrencyResponse>
TrackGetFreeCurrencyModel::TrackGetFreeCurrency(UpdatablePolicy policy, TrackGetFreeCurrencyRequest request,
                                                Engine::CancellationToken cancellationToken) const
{
    auto decorator = std::make_shared<TrackGetFreeCurrencyDomainDecorator>(_encryptor, std::move(request),
                                                                           std::move(policy));
    co_await Post(decorator, ChainOrder::DomainDecoratorFirst, "/api/afc", std::move(cancellationToken));
    co_return *decorator->Response();
}

} // namespace ZQ::Vantor::Domain
