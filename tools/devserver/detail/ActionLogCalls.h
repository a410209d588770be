#pragma once

#include "tools/devserver/detail/ApiCall.h"

namespace Tessel::DevServer::detail
{

// Gameplay action reports.
class ActionLogCalls
{
public:
    // Stores the action type and its parameter list; answers the profile.
    static void TrackActionLog(ApiCall& call);
};

} // namespace Tessel::DevServer::detail
