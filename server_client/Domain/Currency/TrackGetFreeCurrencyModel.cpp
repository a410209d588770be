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

private:
    void WriteFields(Infrastructure::RequestContext& context) const override
    {
        auto grants = nlohmann::ordered_json::array();
        for (const auto& [id, amount, objectId] : _request.AcquireObjects())
        {
            grants.push_back({{"atd", id}, {"am", amount}, {"itd", objectId}});
        }
        WriteField(context, RequestParamKey::Td, _encryptor->Encrypt(_policy.UserId()));
        WriteField(context, RequestParamKey::Tn, _policy.Token());
        WriteField(context, RequestParamKey::Afdl, _encryptor->Encrypt(DataList::Write(grants)));
    }

    TrackGetFreeCurrencyResponse Decode(const ResponseReader& reader) const override
    {
        return TrackGetFreeCurrencyResponse(CurrencyBalanceResponse::Decode(reader));
    }
};
} // namespace

Engine::Task<TrackGetFreeCurrencyResponse>
TrackGetFreeCurrencyModel::TrackGetFreeCurrency(UpdatablePolicy policy, TrackGetFreeCurrencyRequest request,
                                                std::string requestId,
                                                Engine::CancellationToken cancellationToken) const
{
    return Send(std::make_shared<TrackGetFreeCurrencyDomainDecorator>(_encryptor, std::move(request),
                                                                      std::move(policy)),
                ChainOrder::DomainDecoratorFirst, "/api/afc", std::move(cancellationToken),
                std::move(requestId));
}

} // namespace ZQ::Vantor::Domain
