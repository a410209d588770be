#include "services/ActionLog/ActionLogService.h"

#include "engine/Tasks/Spawn.h"
#include "server_client/VantorClient.h"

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

Engine::Task<void> SendToServer(ActionLogType type, std::vector<std::string> logParams)
{
    using namespace ZQ::Vantor;
    co_await VantorClient::TrackActionLog(Domain::TrackActionLogRequest(Domain::ToLogTypeId(type), std::move(logParams)));
}

// Counts the report as pending until it ends, however it ends.
Engine::Task<void> Tracked(Engine::Task<void> report)
{
    struct PendingMark
    {
        PendingMark() { ++Pending(); }
        ~PendingMark() { --Pending(); }
    } mark;
    co_await std::move(report);
}
} // namespace

Engine::Task<void> ActionLogService::SendAsync(ActionLogType type, std::vector<std::string> logParams)
{
    if (CustomSender())
    {
        return CustomSender()(type, std::move(logParams));
    }
    return SendToServer(type, std::move(logParams));
}

void ActionLogService::Send(ActionLogType type, std::vector<std::string> logParams)
{
    Engine::Spawn(Tracked(SendAsync(type, std::move(logParams))));
}

int ActionLogService::PendingCount()
{
    return Pending();
}

void ActionLogService::SetSender(Sender sender)
{
    CustomSender() = std::move(sender);
}

} // namespace Tessel
