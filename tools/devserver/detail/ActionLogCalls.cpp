#include "tools/devserver/detail/ActionLogCalls.h"

#include "server_client/Domain/RequestParamKey.h"

namespace Tessel::DevServer::detail
{

using ZQ::Vantor::Domain::RequestParamKey;

void ActionLogCalls::TrackActionLog(ApiCall& call)
{
    auto user = call.Authenticate();
    auto type = call.Decrypted(RequestParamKey::Actp);
    if (type.empty())
    {
        throw ServerError(ErrorType::InternalServerError, "field \"actp\" is empty");
    }
    auto params = call.Decrypted(RequestParamKey::Prms);
    for (const auto& param : ApiCall::ParseList(RequestParamKey::Prms, params))
    {
        if (!param.is_string())
        {
            throw ServerError(ErrorType::InternalServerError, "every item of \"prms\" must be a text");
        }
    }
    call.Store().InsertActionLog({.userId = user.userId, .type = type, .params = params, .loggedAt = call.Now()});
    call.RenewToken(user);
    call.Store().UpdateUser(user);
    call.AnswerProfile(user);
}

} // namespace Tessel::DevServer::detail
