#include "tools/devserver/detail/AccountCalls.h"

#include "server_client/Domain/RequestParamKey.h"
#include "server_client/Domain/ResponseParamKey.h"
#include "server_client/Infrastructure/FormUrlEncoding.h"
#include "tools/devserver/detail/RandomIds.h"
#include "tools/devserver/detail/TokenDigest.h"

namespace Tessel::DevServer::detail
{

using ZQ::Vantor::Domain::RequestParamKey;
using ZQ::Vantor::Domain::ResponseParamKey;

namespace
{
std::string NewDisplayableId(StateStore& store)
{
    auto id = RandomIds::Digits(10);
    while (store.IsDisplayableIdTaken(id))
    {
        id = RandomIds::Digits(10);
    }
    return id;
}

// The login token arrives escaped once more than the form itself.
std::string LoginToken(const ApiCall& call)
{
    try
    {
        return ZQ::Vantor::Infrastructure::FormUrlEncoding::Unescape(call.Plain(RequestParamKey::Lgtn));
    }
    catch (const std::invalid_argument&)
    {
        throw ServerError(ErrorType::LoginTokenError, "login token is not valid");
    }
}
} // namespace

void AccountCalls::Register(ApiCall& call)
{
    int platform = ApiCall::ParseInt(RequestParamKey::Rpt, call.Decrypted(RequestParamKey::Rpt));
    if (platform != 1 && platform != 2)
    {
        throw ServerError(ErrorType::InternalServerError, "unknown platform");
    }
    UserRecord user;
    user.userId = RandomIds::Hex(16);
    user.displayableId = NewDisplayableId(call.Store());
    auto loginToken = RandomIds::Hex(32);
    user.loginTokenDigest = TokenDigest::Of(loginToken);
    user.platform = platform;
    user.gameStartAt = call.Now();
    call.Store().InsertUser(user);
    call.AnswerEncrypted(ResponseParamKey::Td, user.userId);
    call.AnswerEncrypted(ResponseParamKey::Lgtn, loginToken);
}

void AccountCalls::Login(ApiCall& call)
{
    auto user = call.Store().FindUser(call.Decrypted(RequestParamKey::Td));
    auto digest = TokenDigest::Of(LoginToken(call));
    if (!user || digest.empty() || digest != user->loginTokenDigest)
    {
        throw ServerError(ErrorType::LoginTokenError, "login token is not valid");
    }
    user->lastLoginAt = call.Now();
    call.RenewToken(*user);
    call.Store().UpdateUser(*user);
    call.AnswerIdentity(*user);
}

void AccountCalls::FetchUserInformation(ApiCall& call)
{
    auto user = call.Authenticate();
    ApiCall::ParseInt(RequestParamKey::Sgi, call.Plain(RequestParamKey::Sgi));
    call.RenewToken(user);
    call.Store().UpdateUser(user);
    call.AnswerProfile(user);
}

void AccountCalls::UpdateUserInformation(ApiCall& call)
{
    auto user = call.Authenticate();
    user.nickname = call.Decrypted(RequestParamKey::Ncn);
    call.RenewToken(user);
    call.Store().UpdateUser(user);
    call.AnswerProfile(user);
}

} // namespace Tessel::DevServer::detail
