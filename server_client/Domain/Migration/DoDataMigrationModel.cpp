#include "server_client/Domain/Migration/DoDataMigrationModel.h"

#include "server_client/Domain/Migration/MigrateBaseDomainDecorator.h"
#include "server_client/Domain/RequestParamKey.h"
#include "server_client/Domain/ResponseParamKey.h"

namespace ZQ::Vantor::Domain
{

namespace
{
class DoDataMigrationDomainDecorator
    : public MigrateBaseDomainDecorator<DoDataMigrationRequest, DoDataMigrationResponse>
{
public:
    using MigrateBaseDomainDecorator::MigrateBaseDomainDecorator;

private:
    void WriteFields(Infrastructure::RequestContext& context) const override
    {
        WriteField(context, RequestParamKey::Td, _encryptor->Encrypt(_policy.UserId()));
        WriteField(context, RequestParamKey::Tn, _policy.Token());
        WriteField(context, RequestParamKey::Rd, MarshalAfterToken(_request.MigrationId()));
        WriteField(context, RequestParamKey::Miu, MarshalAfterToken(_request.MigrationUserSubId()));
    }

    DoDataMigrationResponse Decode(const ResponseReader& reader) const override
    {
        return DoDataMigrationResponse(reader.Required(ResponseParamKey::Td),
                                       reader.Decrypted(ResponseParamKey::Tn));
    }
};
} // namespace

Engine::Task<DoDataMigrationResponse>
DoDataMigrationModel::DoDataMigration(UpdatablePolicy policy, DoDataMigrationRequest request,
                                      std::string requestId,
                                      Engine::CancellationToken cancellationToken) const
{
    return Send(
        std::make_shared<DoDataMigrationDomainDecorator>(_encryptor, std::move(request), std::move(policy)),
        ChainOrder::LoggingFirst, "/api/mmg", std::move(cancellationToken), std::move(requestId));
}

} // namespace ZQ::Vantor::Domain
