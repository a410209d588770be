#include "server_client/Domain/Account/RegisterUserModel.h"

#include "server_client/Domain/DomainDecorator.h"
#include "server_client/Domain/RequestParamKey.h"
#include "server_client/Domain/ResponseParamKey.h"
#include "server_client/Domain/ResponseReader.h"

namespace ZQ::Vantor::Domain
{

namespace
{
class RegisterUserDomainDecorator : public DomainDecorator<InternalRegisterUserRequest, RegisterUserResponse>
{
public:
    using DomainDecorator::DomainDecorator;

    Engine::Task<Infrastructure::ResponseContext>
    SendAsync(Infrastructure::RequestContext& context, Engine::CancellationToken cancellationToken,
              const Infrastructure::NextDecorator& next) override
    {
        WriteContentType(context);
        WriteField(context, RequestParamKey::Rpt, _encryptor->Encrypt(std::to_string(_request.PlId())));
        auto response = co_await next(context, std::move(cancellationToken));
        const auto answer = ReadAnswer(response);
        const ResponseReader reader(answer, *_encryptor);
        SetResponse(RegisterUserResponse(reader.Decrypted(ResponseParamKey::Td),
                                         reader.Decrypted(ResponseParamKey::Lgtn)));
        co_return response;
    }
};
} // namespace

const RegisterUserRequest& RegisterUserRequest::Default()
{
    static const RegisterUserRequest instance;
    return instance;
}

Engine::Task<RegisterUserResponse>
RegisterUserModel::UserRegister(InternalRegisterUserRequest request,
                                Engine::CancellationToken cancellationToken) const
{
    auto decorator = std::make_shared<RegisterUserDomainDecorator>(_encryptor, request);
    co_await Post(decorator, ChainOrder::DomainDecoratorFirst, "/api/rgt", std::move(cancellationToken));
    co_return *decorator->Response();
}

} // namespace ZQ::Vantor::Domain
