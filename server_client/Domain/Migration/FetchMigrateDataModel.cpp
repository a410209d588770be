#include "server_client/Domain/Migration/FetchMigrateDataModel.h"

#include "server_client/Domain/Migration/MigrateBaseDomainDecorator.h"
#include "server_client/Domain/RequestParamKey.h"
#include "server_client/Domain/ResponseParamKey.h"

namespace ZQ::Vantor::Domain
{

namespace
{
class FetchMigrateDataDomainDecorator
    : public MigrateBaseDomainDecorator<FetchMigrateDataRequest, FetchMigrateDataResponse>
{
public:
    using MigrateBaseDomainDecorator::MigrateBaseDomainDecorator;

private:
    void WriteFields(Infrastructure::RequestContext& context) const override
    {
        WriteField(context, RequestParamKey::Td, _encryptor->Encrypt(_policy.UserId()));
        WriteField(context, RequestParamKey::Tn, _policy.Token());
        WriteField(context, RequestParamKey::Rd, MarshalAfterToken(_request.MigrationId()));
    }

    FetchMigrateDataResponse Decode(const ResponseReader& reader) const override
    {
        using Key = ResponseParamKey;
        return FetchMigrateDataResponse(reader.Required(Key::Td), reader.Decrypted(Key::Tn),
                                        reader.LastItem(Key::Rd), reader.LastItem(Key::Mtd),
                                        reader.LastItem(Key::Mpt), reader.LastItemInt(Key::Mgc));
    }
};
} // namespace

Engine::Task<FetchMigrateDataResponse>
FetchMigrateDataModel::FetchMigrateData(UpdatablePolicy policy, FetchMigrateDataRequest request,
                                        Engine::CancellationToken cancellationToken) const
{
    return Send(
        std::make_shared<FetchMigrateDataDomainDecorator>(_encryptor, std::move(request), std::move(policy)),
        ChainOrder::DomainDecoratorFirst, "/api/mad", std::move(cancellationToken));
}

} // namespace ZQ::Vantor::Domain
