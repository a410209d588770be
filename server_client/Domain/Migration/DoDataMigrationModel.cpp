#include "server_client/Domain/Migration/DoDataMigrationModel.h"

#include "server_client/Domain/Migration/MigrateBaseDomainDecorator.h"
#include "server_client/Domain/RequestParamKey.h"
#include "server_client/Domain/ResponseParamKey.h"
#include "server_client/Domain/ResponseReader.h"

namespace ZQ::Vantor::Domain
{

namespace
{
class DoDataMigrationDomainDecorator
    : public MigrateBaseDomainDecorator<DoDataMigrationRequest, DoDataMigrationResponse>
{
public:
    using MigrateBaseDomainDecorator::MigrateBaseDomainDecorator;

    Engine::Task<Infrastructure::ResponseContext>
    SendAsync(Infrastructure::RequestContext& context, Engine::CancellationToken cancellationToken,
              const Infrastructure::NextDecorator& next) override
    {
        ThrowIfInvalidPolicy();
        const auto& token = _policy.Token();
        WriteContentType(context);
        WriteField(context, RequestParamKey::Td, _encryptor->Encrypt(_policy.UserId()));
        WriteField(context, RequestParamKey::Tn, token);
        WriteField(context, RequestParamKey::Rd,
                   _encryptor->Encrypt(StringExtension::AppendToken(_request.MigrationId(), token)));
        WriteField(context, RequestParamKey::Miu,
                   _encryptor->Encrypt(StringExtension::AppendToken(_request.MigrationUserSubId(), token)));
        auto response = co_await next(context, std::move(cancellationToken));
        const auto answer = ReadAnswer(response);
        const ResponseReader reader(answer, *_encryptor);
        SetResponse(DoDataMigrationResponse(reader.Decrypted(ResponseParamKey::Td),
                                            reader.Decrypted(ResponseParamKey::Tn)));
        co_return response;
    }
};
} // namespace

Engine::Task<DoDataMigrationResponse>
DoDataMigrationModel::DoDataMigration(UpdatablePolicy policy, DoDataMigrationRequest request,
                                      Engine::CancellationToken cancellationToken) const
{
    auto decorator =
        std::make_shared<DoDataMigrationDomainDecorator>(_encryptor, std::move(request), std::move(policy));
    co_await Post(decorator, ChainOrder::LoggingFirst, "/api/mmg", std::move(cancellationToken));
    co_return *decorator->Response();
}

} // namespace ZQ::Vantor::Domain
