#include "server_client/Domain/Currency/TrackConsumeCurrencyModel.h"

#include "server_client/Domain/DataList.h"
#include "server_client/Domain/DomainDecorator.h"
#include "server_client/Domain/RequestParamKey.h"
#include "server_client/Domain/StringExtension.h"

namespace ZQ::Vantor::Domain
{

namespace
{
class TrackConsumeCurrencyDomainDecorator
    : public PolicyBaseDomainDecorator<UpdatablePolicy, TrackConsumeCurrencyRequest,
                                       TrackConsumeCurrencyResponse>
{
public:
    using PolicyBaseDomainDecorator::PolicyBaseDomainDecorator;

    Engine::Task<Infrastructure::ResponseContext>
    SendAsync(Infrastructure::RequestContext& context, Engine::CancellationToken cancellationToken,
              const Infrastructure::NextDecorator& next) override
    {
        ThrowIfInvalidPolicy();
        auto objects = nlohmann::ordered_json::array();
        for (const auto& [id, count] : _request.AcquireObjects())
        {
            objects.push_back({{"itd", id}, {"am", count}});
        }
        const auto& userId = _policy.UserId();
        WriteContentType(context);
        WriteField(context, RequestParamKey::Td, _encryptor->Encrypt(userId));
        WriteField(context, RequestParamKey::Tn, _policy.Token());
        // The spend amounts carry the user id in front of the comma.
        WriteField(
            context, RequestParamKey::Psp,
            _encryptor->Encrypt(StringExtension::AppendToken(_request.SpendPaidCurrencyAmount(), userId)));
        WriteField(
            context, RequestParamKey::Fsp,
            _encryptor->Encrypt(StringExtension::AppendToken(_request.SpendFreeCurrencyAmount(), userId)));
        WriteField(context, RequestParamKey::Otd, _encryptor->Encrypt(_request.RouteId()));
        WriteField(context, RequestParamKey::Am,
                   _encryptor->Encrypt(std::to_string(_request.AddObjectAmount())));
        WriteField(context, RequestParamKey::Odl, _encryptor->Encrypt(DataList::Write(objects)));
        auto response = co_await next(context, std::move(cancellationToken));
        const auto answer = ReadAnswer(response);
        SetResponse(TrackConsumeCurrencyResponse(
            CurrencyBalanceResponse::Decode(ResponseReader(answer, *_encryptor))));
        co_return response;
    }
};
} // namespace

Engine::Task<TrackConsumeCurrencyResponse>
TrackConsumeCurrencyModel::TrackConsumeCurrency(UpdatablePolicy policy, TrackConsumeCurrencyRequest request,
                                                Engine::CancellationToken cancellationToken) const
{
    auto decorator = std::make_shared<TrackConsumeCurrencyDomainDecorator>(_encryptor, std::move(request),
                                                                           std::move(policy));
    co_await Post(decorator, ChainOrder::DomainDecoratorFirst, "/api/sp", std::move(cancellationToken));
    co_return *decorator->Response();
}

} // namespace ZQ::Vantor::Domain
