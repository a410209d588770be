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

    Engine::Task<Infrastructure::ResponseContext>
    SendAsync(Infrastructure::RequestContext& context, Engine::CancellationToken cancellationToken,
              const Infrastructure::NextDecorator& next) override
    {
        ThrowIfInvalidPolicy();
        WriteContentType(context);
        WriteField(context, RequestParamKey::Tn, _policy.Token());
        WriteField(context, RequestParamKey::Td, _encryptor->Encrypt(_policy.UserId()));
        WriteField(context, RequestParamKey::Ncn, _encryptor->Encrypt(_request.Nickname()));
        auto response = co_await next(context, std::move(cancellationToken));
        const auto answer = ReadAnswer(response);
        SetResponse(UpdateUserInformationResponse(
            UserInformationResponse::Decode(ResponseReader(answer, *_encryptor))));
        co_return response;
    }
};
} // namespace

Engine::Task<UpdateUserInformationResponse>
UpdateUserInformationModel::UpdateUserInformation(UpdatablePolicy policy,
                                                  UpdateUserInformationRequest request,
                                                  Engine::CancellationToken cancellationToken) const
{
    auto decorator = std::make_shared<UpdateUserInformationDomainDecorator>(_encryptor, std::move(request),
                                                                            std::move(policy));
    co_await Post(decorator, ChainOrder::LoggingFirst, "/api/stu", std::move(cancellationToken));
    co_return *decorator->Response();
}

} // namespace ZQ::Vantor::Domain
