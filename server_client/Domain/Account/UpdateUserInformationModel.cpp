#include "server_client/Domain/Account/UpdateUserInformationModel.h"

#include "server_client/Domain/DomainDecorator.h"
#include "server_client/Domain/RequestParamKey.h"

namespace ZQ::Vantor::Domain
{

namespace
{
class UpdateUserInformationDomainDecorator
    : public PolicyBaseDomainDecorator<UpdatablePolicy, UpdateUserInformationRequest,
                                       UpdateUserInformationResponse>
{
public:
    using PolicyBaseDomainDecorator::PolicyBaseDomainDecorator;

private:
    void WriteFields(Infrastructure::RequestContext& context) const override
    {
        WriteField(context, RequestParamKey::Tn, _policy.Token());
        WriteField(context, RequestParamKey::Td, _encryptor->Encrypt(_policy.UserId()));
        WriteField(context, RequestParamKey::Ncn, _encryptor->Encrypt(_request.Nickname()));
    }

    UpdateUserInformationResponse Decode(const ResponseReader& reader) const override
    {
        return UpdateUserInformationResponse(UserInformationResponse::Decode(reader));
    }
};
} // namespace

Engine::Task<UpdateUserInformationResponse>
UpdateUserInformationModel::UpdateUserInformation(UpdatablePolicy policy,
                                                  UpdateUserInformationRequest request,
                                                  Engine::CancellationToken cancellationToken) const
{
    return Send(std::make_shared<UpdateUserInformationDomainDecorator>(_encryptor, std::move(request),
                                                                       std::move(policy)),
                ChainOrder::LoggingFirst, "/api/stu", std::move(cancellationToken));
}

} // namespace ZQ::Vantor::Domain
