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

private:
    void WriteFields(Infrastructure::RequestContext& context) const override
    {
        auto ids = nlohmann::ordered_json::array();
        for (const auto& id : _request.FreeCurrencyIds())
        {
            ids.push_back({{"atd", id}});
        }
        WriteField(context, RequestParamKey::Td, _encryptor->Encrypt(_policy.UserId()));
        WriteField(context, RequestParamKey::Tn, _policy.Token());
        WriteField(context, RequestParamKey::Rvdl, _encryptor->Encrypt(DataList::Write(ids)));
    }

    ReceiveFreeCurrencyResponse Decode(const ResponseReader& reader) const override
    {
        return ReceiveFreeCurrencyResponse(CurrencyBalanceResponse::Decode(reader));
    }
};
} // namespace

Engine::Task<ReceiveFreeCurrencyResponse>
ReceiveFreeCurrencyModel::ReceiveFreeCurrency(UpdatablePolicy policy, ReceiveFreeCurrencyRequest request,
                                              std::string requestId,
                                              Engine::CancellationToken cancellationToken) const
{
    return Send(std::make_shared<ReceiveFreeCurrencyDomainDecorator>(_encryptor, std::move(request),
                                                                     std::move(policy)),
                ChainOrder::DomainDecoratorFirst, "/api/rvfc", std::move(cancellationToken),
                std::move(requestId));
}

} // namespace ZQ::Vantor::Domain
