#include "server_client/Domain/Migration/PutMigrateDataModel.h"

#include "server_client/Domain/Migration/MigrateBaseDomainDecorator.h"
#include "server_client/Domain/RequestParamKey.h"
#include "server_client/Domain/ResponseParamKey.h"

namespace ZQ::Vantor::Domain
{

namespace
{
class PutMigrateDataDomainDecorator
    : public MigrateBaseDomainDecorator<PutMigrateDataRequest, PutMigrateDataResponse>
{
public:
    PutMigrateDataDomainDecorator(std::shared_ptr<const Encryptor> encryptor, UpdatablePolicy policy,
                                  MigratePlatformId platform)
        : MigrateBaseDomainDecorator(std::move(encryptor), PutMigrateDataRequest::Default(),
                                     std::move(policy)),
          _platform(platform)
    {
    }

private:
    void WriteFields(Infrastructure::RequestContext& context) const override
    {
        WriteField(context, RequestParamKey::Tn, _policy.Token());
        WriteField(context, RequestParamKey::Td, _encryptor->Encrypt(_policy.UserId()));
        WriteField(context, RequestParamKey::Mpt, MarshalMigrationPlatformId(_platform));
    }

    PutMigrateDataResponse Decode(const ResponseReader& reader) const override
    {
        return PutMigrateDataResponse(reader.Required(ResponseParamKey::Td),
                                      reader.Decrypted(ResponseParamKey::Tn),
                                      reader.LastItem(ResponseParamKey::Rd));
    }

    MigratePlatformId _platform;
};
} // namespace

const PutMigrateDataRequest& PutMigrateDataRequest::Default()
{
    static const PutMigrateDataRequest instance;
    return instance;
}

Engine::Task<PutMigrateDataResponse>
PutMigrateDataModel::PutMigrateData(UpdatablePolicy policy, [[maybe_unused]] PutMigrateDataRequest request,
                                    MigratePlatformId platform, std::string requestId,
                                    Engine::CancellationToken cancellationToken) const
{
    return Send(std::make_shared<PutMigrateDataDomainDecorator>(_encryptor, std::move(policy), platform),
                ChainOrder::DomainDecoratorFirst, "/api/mrg", std::move(cancellationToken),
                std::move(requestId));
}

} // namespace ZQ::Vantor::Domain
