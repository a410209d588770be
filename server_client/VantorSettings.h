#pragma once

#include "server_client/VantorClientConfig.h"

#include <cstddef>
#include <memory>
#include <string>

namespace ZQ::Vantor
{

// The game-server settings of the program ("server.*"), each with its built-in default. A
// value out of its range is refused with Engine::SettingsError when read.
// The built-in server key is kept scrambled and turned back only when read; it is never
// logged.
class VantorSettings
{
public:
    static std::string BaseUrl();           // server.baseUrl
    static std::string ServerKey();         // server.serverKey
    static int PlatformId();                // server.platformId, 2
    static int MaxRetryCount();             // server.maxRetryCount, 3
    static int RetryIntervalMilliseconds(); // server.retryIntervalMilliseconds, 1000
    // server.timeoutSeconds, 10; from MinTimeoutSeconds (a millisecond) to MaxTimeoutSeconds.
    static double TimeoutSeconds();
    // server.maxAnswerBytes, 4 MiB; from 1 to MaxAnswerBytesLimit.
    static std::size_t MaxAnswerBytes();
    static std::string CaFile(); // server.caFile, empty: the system's CA store
    static constexpr int IvLength = 16;
    static constexpr double MinTimeoutSeconds = 0.001;
    static constexpr double MaxTimeoutSeconds = 600;
    static constexpr std::size_t MaxAnswerBytesLimit = 1024 * 1024 * 1024;

    static std::string BuiltInServerKey();

    // The client settings from the values above, logging to the given logger.
    static VantorClientConfig CreateConfig(std::shared_ptr<Engine::ILogger> logger);
};

} // namespace ZQ::Vantor
