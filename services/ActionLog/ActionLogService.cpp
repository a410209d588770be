/*
 * Delivers action reports through a replaceable sender or, by default, the game-server client.
 * Send wraps the task from SendAsync in Tracked, which keeps the two counters and turns exceptions
 * into log entries, and spawns it on its own. A task taken directly from SendAsync bypasses
 * Tracked, so its failure reaches the awaiting caller and changes no counter.
 */
#include "services/ActionLog/ActionLogService.h"

#include "engine/Log/Log.h"
#include "engine/Tasks/Spawn.h"
#include "server_client/VantorClient.h"

#include <fmt/format.h>

namespace Tessel
{

namespace
{
ActionLogService::Sender& CustomSender()
{
    static ActionLogService::Sender sender;
    return sender;
}

int& Pending()
{
    static int pending = 0;
    return pending;
}

int& Failed()
{
    static int failed = 0;
    return failed;
}

// The parameters are taken by value so that they live in the coroutine frame and outlast the
// caller's arguments.
Engine::Task<void> SendToServer(ActionLogType type, std::vector<std::string> logParams)
{
    using namespace ZQ::Vantor;
    co_await VantorClient::TrackActionLog(
        Domain::TrackActionLogRequest(Domain::ToLogTypeId(type), std::move(logParams)));
}

// Counts the report as pending until it ends, however it ends, and a failed one as failed.
Engine::Task<void> Tracked(ActionLogType type, Engine::Task<void> report)
{
    // The destructor lowers the count on every way out of the coroutine, including when its frame
    // is destroyed while suspended.
    struct PendingMark
    {
        PendingMark() { ++Pending(); }
        ~PendingMark() { --Pending(); }
    } mark;
    try
    {
        co_await std::move(report);
    }
    catch (const std::exception& e)
    {
        ++Failed();
        Engine::Log::Error(fmt::format("action log {} was not delivered: {}",
                                       ZQ::Vantor::Domain::ToLogTypeId(type), e.what()));
    }
}
} // namespace

Engine::Task<void> ActionLogService::SendAsync(ActionLogType type, std::vector<std::string> logParams)
{
    // An empty std::function tests false, which selects the server.
    if (CustomSender())
    {
        return CustomSender()(type, std::move(logParams));
    }
    return SendToServer(type, std::move(logParams));
}

void ActionLogService::Send(ActionLogType type, std::vector<std::string> logParams)
{
    Engine::Spawn(Tracked(type, SendAsync(type, std::move(logParams))));
}

int ActionLogService::PendingCount()
{
    return Pending();
}

int ActionLogService::FailedCount()
{
    return Failed();
}

void ActionLogService::SetSender(Sender sender)
{
    CustomSender() = std::move(sender);
}

} // namespace Tessel
