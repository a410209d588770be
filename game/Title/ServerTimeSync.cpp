/*
 * Asks the game server for its headers once and turns the answer into two facts for the title's
 * start flow: whether the server is in maintenance, and how far its clock is from the device's.
 * Run sends the request and reads the status, and the helper above it parses the Date header. A
 * missing or unreadable date is no error: the offset simply stays empty.
 */
#include "game/Title/ServerTimeSync.h"

#include "server_client/VantorSettings.h"
#include "services/Time/GameClock.h"

#include "engine/Log/Log.h"
#include "engine/Web/WebRequest.h"

#include <ctime>
#include <iomanip>
#include <sstream>
#include <stdexcept>

namespace Tessel
{

namespace
{

constexpr long MaintenanceStatus = 503;

// An HTTP date ("Sun, 06 Nov 1994 08:49:37 GMT") as Unix seconds.
std::optional<std::int64_t> ParseHttpDate(const std::string& text)
{
    std::tm parts{};
    std::istringstream input(text);
    input.imbue(std::locale::classic());
    // The classic locale set before this makes English day and month names match whatever the
    // global locale is. The trailing "GMT" is left unread.
    input >> std::get_time(&parts, "%a, %d %b %Y %H:%M:%S");
    if (input.fail())
    {
        return std::nullopt;
    }
    // HTTP dates are in GMT, so the parts are read as UTC and not in the device's zone: the
    // example above gives 784111777.
    return static_cast<std::int64_t>(timegm(&parts));
}

} // namespace

Engine::Task<ServerTimeState> ServerTimeSync::Run()
{
    auto request = Engine::WebRequest::Head(ZQ::Vantor::VantorSettings::BaseUrl());
    request.SetTimeout(ZQ::Vantor::VantorSettings::TimeoutSeconds());
    if (const auto caFile = ZQ::Vantor::VantorSettings::CaFile(); !caFile.empty())
    {
        request.SetCaFile(caFile);
    }
    co_await request.Send();
    // Code 0 stands for no answer at all. Another status, such as 404, still counts as an answer
    // and its date is used.
    if (request.ResponseCode() == 0)
    {
        throw std::runtime_error("SyncServerTime: " + request.Error());
    }
    ServerTimeState state;
    state.IsMaintenance = request.ResponseCode() == MaintenanceStatus;
    if (const auto date = request.ResponseHeader("Date"))
    {
        if (const auto server = ParseHttpDate(*date))
        {
            state.OffsetSeconds = *server - GameClock::DeviceNow();
        }
    }
    Engine::Log::Info("TesselApplicationStarter complete SyncServerTime");
    co_return state;
}

} // namespace Tessel
