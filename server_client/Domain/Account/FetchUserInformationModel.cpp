#include "server_client/Domain/Account/FetchUserInformationModel.h"

#include "server_client/Domain/DomainDecorator.h"
#include "server_client/Domain/RequestParamKey.h"

namespace ZQ::Vantor::Domain
{

namespace
{
class FetchUserInformationDomainDecorator
    : public PolicyBaseDomainDecorator<UpdatablePolicy, FetchUserInformationRequest,
                                       FetchUserInformationResponse>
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
        WriteField(context, RequestParamKey::Sgi, std::to_string(_request.TrackingPointId()));
        auto response = co_await next(context, std::move(cancellationToken));
        const auto answer = ReadAnswer(response);
        SetResponse(FetchUserInformationResponse(
            UserInformationResponse::Decode(ResponseReader(answer, *_encryptor))));
        co_return response;
    }
};
} // namespace

Engine::Task<FetchUserInformationResponse>
FetchUserInformationModel::FetchUserInformation(UpdatablePolicy policy, FetchUserInformationRequest request,
                                                Engine::CancellationToken cancellationToken) const
{
    auto decorator =
        std::make_shared<FetchUserInformationDomainDecorator>(_encryptor, request, std::move(policy));
    co_await Post(decorator, ChainOrder::DomainDecoratorFirst, "/api/gtu", std::move(cancellationToken));
    co_return *decorator->Response();
}

} // namespace ZQ::Vantor::Domain
