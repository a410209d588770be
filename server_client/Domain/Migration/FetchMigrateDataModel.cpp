#include "server_client/Domain/Migration/FetchMigrateDataModel.h"

#include "server_client/Domain/Migration/MigrateBaseDomainDecorator.h"
#include "server_client/Domain/RequestParamKey.h"
#include "server_client/Domain/ResponseParamKey.h"
#include "server_client/Domain/ResponseReader.h"

namespace ZQ::Vantor::Domain
{

namespace
{
class FetchMigrateDataDomainDecorator
    : public MigrateBaseDomainDecorator<FetchMigrateDataRequest, FetchMigrateDataResponse>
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
        auto response = co_await next(context, std::move(cancellationToken));
        const auto answer = ReadAnswer(response);
        const ResponseReader reader(answer, *_encryptor);
        using Key = ResponseParamKey;
        SetResponse(FetchMigrateDataResponse(reader.Decrypted(Key::Td), reader.Decrypted(Key::Tn),
                                             reader.LastItem(Key::Rd), reader.LastItem(Key::Mtd),
                                             reader.LastItem(Key::Mpt), reader.LastItemInt(Key::Mgc)));
        co_return response;
    }
};
} // namespace

Engine::Task<FetchMigrateDataResponse>
FetchMigrateDataModel::FetchMigrateData(UpdatablePolicy policy, FetchMigrateDataRequest request,
                                        Engine::CancellationToken cancellationToken) const
{
    auto decorator =
        std::make_shared<FetchMigrateDataDomainDecorator>(_encryptor, std::move(request), std::move(policy));
    co_await Post(decorator, ChainOrder::DomainDecoratorFirst, "/api/mad", std::move(cancellationToken));
    co_return *decorator->Response();
}

} // namespace ZQ::Vantor::Domain
