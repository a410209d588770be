#include "server_client/Domain/ActionLog/TrackActionLogModel.h"

#include "server_client/Domain/DataList.h"
#include "server_client/Domain/DomainDecorator.h"
#include "server_client/Domain/RequestParamKey.h"
#include "server_client/Domain/ResponseParamKey.h"

namespace ZQ::Vantor::Domain
{

namespace
{
class TrackActionLogDomainDecorator
    : public PolicyBaseDomainDecorator<UpdatablePolicy, TrackActionLogRequest, TrackActionLogResponse>
{
public:
    using PolicyBaseDomainDecorator::PolicyBaseDomainDecorator;

private:
    void WriteFields(Infrastructure::RequestContext& context) const override
    {
        WriteField(context, RequestParamKey::Tn, _policy.Token());
        WriteField(context, RequestParamKey::Td, _encryptor->Encrypt(_policy.UserId()));
        WriteField(context, RequestParamKey::Actp, _encryptor->Encrypt(_request.LogTypeId()));
        WriteField(context, RequestParamKey::Prms,
                   _encryptor->Encrypt(DataList::Write(_request.LogParams())));
    }

    TrackActionLogResponse Decode(const ResponseReader& reader) const override
    {
        using Key = ResponseParamKey;
        return TrackActionLogResponse(reader.Required(Key::Td), reader.LastItemInt(Key::Cn),
                                      reader.LastItemInt(Key::Fcn), reader.Decrypted(Key::Tn),
                                      reader.Plain(Key::Usid), reader.Decrypted(Key::Ncn),
                                      reader.Decrypted(Key::Lgt));
    }
};
} // namespace

Engine::Task<TrackActionLogResponse>
TrackActionLogModel::TrackActionLog(UpdatablePolicy policy, TrackActionLogRequest request,
                                    std::string requestId, Engine::CancellationToken cancellationToken) const
{
    return Send(
        std::make_shared<TrackActionLogDomainDecorator>(_encryptor, std::move(request), std::move(policy)),
        ChainOrder::DomainDecoratorFirst, "/api/act", std::move(cancellationToken), std::move(requestId));
}

} // namespace ZQ::Vantor::Domain
