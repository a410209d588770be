#pragma once

#include "engine/Tasks/Task.h"

#include <cstdint>
#include <optional>

namespace Tessel
{

// What the game server answered to the time check.
struct ServerTimeState
{
    bool IsMaintenance = false;
    // Seconds the server's clock is ahead of this device's (its Date header against
    // GameClock::DeviceNow), when it sent one.
    std::optional<std::int64_t> OffsetSeconds;
};

// The title screen's server-time synchronisation: a HEAD request to the game server's base
// address (server.baseUrl) within its time-out. HTTP 503 means the server is in maintenance;
// an answer that never came is the request's error. Logs "TesselApplicationStarter complete
// SyncServerTime" when it has an answer. Main thread only.
class ServerTimeSync
{
public:
    static Engine::Task<ServerTimeState> Run();
};

} // namespace Tessel
