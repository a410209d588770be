/*
 * Performs the login call. Login packs the policy and request into a decorator and hands it to
 * Send with the path; the decorator writes user id and login token from the policy, then builds
 * the response from the returned user id and token.
 */
#include "server_client/Domain/Account/LoginModel.h"

#include "server_client/Domain/DomainDecorator.h"
#include "server_client/Domain/RequestParamKey.h"
#include "server_client/Domain/ResponseParamKey.h"
#include "server_client/Domain/StringExtension.h"

namespace ZQ::Vantor::Domain
{

namespace
{
class LoginDomainDecorator : public PolicyBaseDomainDecorator<LoginablePolicy, LoginRequest, LoginResponse>
{
public:
    using PolicyBaseDomainDecorator::PolicyBaseDomainDecorator;

private:
    void WriteFields(Infrastructure::RequestContext& context) const override
    {
        WriteField(context, RequestParamKey::Td, _encryptor->Encrypt(_policy.UserId()));
        // Sent without the field cipher, escaped before the form encoding escapes it again.
        WriteField(context, RequestParamKey::Lgtn, StringExtension::UrlEncode(_policy.LoginToken()));
    }

    LoginResponse Decode(const ResponseReader& reader) const override
    {
        // The user id is taken as it arrives, while the token is read through the reader's
        // decryption.
        return LoginResponse(reader.Required(ResponseParamKey::Td), reader.Decrypted(ResponseParamKey::Tn));
    }
};
} // namespace

const LoginRequest& LoginRequest::Default()
{
    // Created on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const LoginRequest instance;
    return instance;
}

Engine::Task<LoginResponse> LoginModel::Login(LoginablePolicy policy, LoginRequest request,
                                              Engine::CancellationToken cancellationToken) const
{
    return Send(std::make_shared<LoginDomainDecorator>(_encryptor, request, std::move(policy)),
                ChainOrder::DomainDecoratorFirst, "/api/lgn", std::move(cancellationToken));
}

} // namespace ZQ::Vantor::Domain
