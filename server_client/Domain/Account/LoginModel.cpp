#include "server_client/Domain/Account/LoginModel.h"

#include "server_client/Domain/DomainDecorator.h"
#include "server_client/Domain/RequestParamKey.h"
#include "server_client/Domain/ResponseParamKey.h"
#include "server_client/Domain/ResponseReader.h"
#include "server_client/Domain/StringExtension.h"

namespace ZQ::Vantor::Domain
{

namespace
{
class LoginDomainDecorator : public PolicyBaseDomainDecorator<LoginablePolicy, LoginRequest, LoginResponse>
{
public:
    using PolicyBaseDomainDecorator::PolicyBaseDomainDecorator;

    Engine::Task<Infrastructure::ResponseContext>
    SendAsync(Infrastructure::RequestContext& context, Engine::CancellationToken cancellationToken,
              const Infrastructure::NextDecorator& next) override
    {
        ThrowIfInvalidPolicy();
        WriteContentType(context);
        WriteField(context, RequestParamKey::Td, _encryptor->Encrypt(_policy.UserId()));
        // Sent without the field cipher, escaped before the form encoding escapes it again.
        WriteField(context, RequestParamKey::Lgtn, StringExtension::UrlEncode(_policy.LoginToken()));
        auto response = co_await next(context, std::move(cancellationToken));
        const auto answer = ReadAnswer(response);
        const ResponseReader reader(answer, *_encryptor);
        SetResponse(
            LoginResponse(reader.Decrypted(ResponseParamKey::Td), reader.Decrypted(ResponseParamKey::Tn)));
        co_return response;
    }
};
} // namespace

const LoginRequest& LoginRequest::Default()
{
    static const LoginRequest instance;
    return instance;
}

Engine::Task<LoginResponse> LoginModel::Login(LoginablePolicy policy, LoginRequest request,
                                              Engine::CancellationToken cancellationToken) const
{
    auto decorator = std::make_shared<LoginDomainDecorator>(_encryptor, request, std::move(policy));
    co_await Post(decorator, ChainOrder::DomainDecoratorFirst, "/api/lgn", std::move(cancellationToken));
    co_return *decorator->Response();
}

} // namespace ZQ::Vantor::Domain
