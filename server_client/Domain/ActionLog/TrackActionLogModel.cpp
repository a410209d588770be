#include "server_client/Domain/ActionLog/TrackActionLogModel.h"

#include "server_client/Domain/DataList.h"
#include "server_client/Domain/DomainDecorator.h"
#include "server_client/Domain/RequestParamKey.h"
#include "server_client/Domain/ResponseParamKey.h"
#include "server_client/Domain/ResponseReader.h"

namespace ZQ::Vantor::Domain
{

namespace
{
class TrackActionLogDomainDecorator
    : public PolicyBaseDomainDecorator<UpdatablePolicy, TrackActionLogRequest, TrackActionLogResponse>
{
public:
    using PolicyBaseDomainDecorator::PolicyBaseDomainDecorator;

    Engine::Task<Infrastructure::ResponseContext>
    SendAsync(Infrastructure::RequestContext& context, Engine::CancellationToken cancellationToken,
              const Infrastructure::NextDecorator& next) override
    {
        ThrowIfInvalidPolicy();
        WriteContentType(context);
        WriteField(context, RequestParamKey::Tn, _policy.Token());
        WriteField(context, RequestParamKey::Td, _encryptor->Encrypt(_policy.UserId()));
        WriteField(context, RequestParamKey::Actp, _encryptor->Encrypt(_request.LogTypeId()));
        WriteField(context, RequestParamKey::Prms,
                   _encryptor->Encrypt(DataList::Write(_request.LogParams())));
        auto response = co_await next(context, std::move(cancellationToken));
        const auto answer = ReadAnswer(response);
        const ResponseReader reader(answer, *_encryptor);
        using Key = ResponseParamKey;
        SetResponse(TrackActionLogResponse(reader.Decrypted(Key::Td), reader.LastItemInt(Key::Cn),
                                           reader.LastItemInt(Key::Fcn), reader.Decrypted(Key::Tn),
                                           reader.Plain(Key::Usid), reader.Decrypted(Key::Ncn),
                                           reader.Decrypted(Key::Lgt)));
        co_return response;
    }
};
} // namespace

Engine::Task<TrackActionLogResponse>
TrackActionLogModel::TrackActionLog(UpdatablePolicy policy, TrackActionLogRequest request,
                                    Engine::CancellationToken cancellationToken) const
{
    auto decorator =
        std::make_shared<TrackActionLogDomainDecorator>(_encryptor, std::move(request), std::move(policy));
    co_await Post(decorator, ChainOrder::DomainDecoratorFirst, "/api/act", std::move(cancellationToken));
    co_return *decorator->Response();
}

} // namespace ZQ::Vantor::Domain
