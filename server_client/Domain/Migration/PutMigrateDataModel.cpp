#include "server_client/Domain/Migration/PutMigrateDataModel.h"

#include "server_client/Domain/Migration/MigrateBaseDomainDecorator.h"
#include "server_client/Domain/RequestParamKey.h"
#include "server_client/Domain/ResponseParamKey.h"
#include "server_client/Domain/ResponseReader.h"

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

    Engine::Task<Infrastructure::ResponseContext>
    SendAsync(Infrastructure::RequestContext& context, Engine::CancellationToken cancellationToken,
              const Infrastructure::NextDecorator& next) override
    {
        ThrowIfInvalidPolicy();
        WriteContentType(context);
        WriteField(context, RequestParamKey::Tn, _policy.Token());
        WriteField(context, RequestParamKey::Td, _encryptor->Encrypt(_policy.UserId()));
        WriteField(context, RequestParamKey::Mpt, MarshalMigrationPlatformId(_platform));
        auto response = co_await next(context, std::move(cancellationToken));
        const auto answer = ReadAnswer(response);
        const ResponseReader reader(answer, *_encryptor);
        SetResponse(PutMigrateDataResponse(reader.Decrypted(ResponseParamKey::Td),
                                           reader.Decrypted(ResponseParamKey::Tn),
                                           reader.LastItem(ResponseParamKey::Rd)));
        co_return response;
    }

private:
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
                                    MigratePlatformId platform,
                                    Engine::CancellationToken cancellationToken) const
{
    auto decorator = std::make_shared<PutMigrateDataDomainDecorator>(_encryptor, std::move(policy), platform);
    co_await Post(decorator, ChainOrder::DomainDecoratorFirst, "/api/mrg", std::move(cancellationToken));
    co_return *decorator->Response();
}

} // namespace ZQ::Vantor::Domain
