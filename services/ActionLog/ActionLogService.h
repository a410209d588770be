#pragma once

#include "engine/Tasks/Task.h"
#include "server_client/Domain/ActionLog/ActionLogType.h"

#include <functional>
#include <string>
#include <vector>

namespace Tessel
{

using ZQ::Vantor::Domain::ActionLogType;

// Reports gameplay actions to the game server (one action per call, its LogTypeId made from the
// type's name). The services send them fire-and-forget: the action has already happened
// locally, and a failed report is logged, not raised. Main thread only; the reports run on the
// frame loop.
class ActionLogService
{
public:
    // What delivers one report; by default VantorClient::TrackActionLog, which needs the client
    // set up (signed in).
    using Sender = std::function<Engine::Task<void>(ActionLogType type, std::vector<std::string> logParams)>;

    // Starts the report and returns at once; a failure is written to the engine log as an error
    // "action log {id} was not delivered: {reason}".
    static void Send(ActionLogType type, std::vector<std::string> logParams);
    // The report as a task, for callers that wait for it.
    static Engine::Task<void> SendAsync(ActionLogType type, std::vector<std::string> logParams);

    // Reports started by Send that have not finished yet (a program waits for them before it ends).
    static int PendingCount();
    // Reports started by Send that failed, since the start of the process.
    static int FailedCount();

    // Replaces the sender; an empty one restores the game server.
    static void SetSender(Sender sender);
};

} // namespace Tessel
