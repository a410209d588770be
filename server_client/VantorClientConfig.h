#pragma once

#include "engine/Log/Log.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace ZQ::Vantor
{

// The settings of the game-server client, fixed once built.
class VantorClientConfig
{
public:
    // The largest answer body read unless the game says otherwise: 4 MiB.
    static constexpr std::size_t DefaultMaxAnswerBytes = 4 * 1024 * 1024;

    // The logger must be present and maxAnswerBytes above 0 (std::invalid_argument otherwise);
    // domainPath is the base URL without a trailing slash, to which request paths are appended
    // as they are. A larger answer than maxAnswerBytes fails as unreadable.
    VantorClientConfig(std::int32_t maxRetryCount, std::int32_t retryIntervalMilliseconds,
                       std::string domainPath, std::chrono::milliseconds timeout,
                       std::shared_ptr<Engine::ILogger> logger, std::int32_t ivLength, std::string serverKey,
                       std::int32_t platformId, std::size_t maxAnswerBytes = DefaultMaxAnswerBytes);

    std::int32_t MaxRetryCount() const { return _maxRetryCount; }
    std::int32_t RetryIntervalMilliseconds() const { return _retryIntervalMilliseconds; }
    const std::string& DomainPath() const { return _domainPath; }
    std::chrono::milliseconds Timeout() const { return _timeout; }
    const std::shared_ptr<Engine::ILogger>& Logger() const { return _logger; }
    std::int32_t IvLength() const { return _ivLength; }
    const std::string& ServerKey() const { return _serverKey; }
    std::int32_t PlatformId() const { return _platformId; }
    std::size_t MaxAnswerBytes() const { return _maxAnswerBytes; }

private:
    std::int32_t _maxRetryCount;
    std::int32_t _retryIntervalMilliseconds;
    std::string _domainPath;
    std::chrono::milliseconds _timeout;
    std::shared_ptr<Engine::ILogger> _logger;
    std::int32_t _ivLength;
    std::string _serverKey;
    std::int32_t _platformId;
    std::size_t _maxAnswerBytes;
};

} // namespace ZQ::Vantor
