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

private:
    void WriteFields(Infrastructure::RequestContext& context) const override
    {
        auto objects = nlohmann::ordered_json::array();
        for (const auto& [id, count] : _request.AcquireObjects())
        {
            objects.push_back({{"itd", id}, {"am", count}});
        }
        const auto& userId = _policy.UserId();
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
    }

    TrackConsumeCurrencyResponse Decode(const ResponseReader& reader) const override
    {
        return TrackConsumeCurrencyResponse(CurrencyBalanceResponse::Decode(reader));
    }
};
} // namespace

Engine::Task<TrackConsumeCurrencyResponse>
TrackConsumeCurrencyModel::TrackConsumeCurrency(UpdatablePolicy policy, TrackConsumeCurrencyRequest request,
                                                std::string requestId,
                                                Engine::CancellationToken cancellationToken) const
{
    return Send(std::make_shared<TrackConsumeCurrencyDomainDecorator>(_encryptor, std::move(request),
                                                                      std::move(policy)),
                ChainOrder::DomainDecoratorFirst, "/api/sp", std::move(cancellationToken),
                std::move(requestId));
}

} // namespace ZQ::Vantor::Domain
