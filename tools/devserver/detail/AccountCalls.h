#pragma once

#include "tools/devserver/detail/ApiCall.h"

namespace Tessel::DevServer::detail
{

// Registration, login and the profile.
class AccountCalls
{
public:
    // New account for the platform in "rpt"; answers the user id and its login token.
    static void Register(ApiCall& call);
    // Checks the login token of "lgtn" (5004 when wrong) and hands out a new access token.
    static void Login(ApiCall& call);
    static void FetchUserInformation(ApiCall& call);
    static void UpdateUserInformation(ApiCall& call);
};

} // namespace Tessel::DevServer::detail
