#pragma once

#include "engine/Log/Log.h"

#include <chrono>
#include <memory>
#include <string>

namespace Courier
{

// The settings of the object-storage client, fixed at construction: retries after a failed
// attempt (MaxRetryCount + 1 attempts in all), the pause before each retry, the identity pool
// that issues the credentials ("<region>:<guid>"), the time-out of one attempt and the logger
// that receives the retry warnings and the error lines.
class AwsClientConfig
{
public:
    AwsClientConfig(int maxRetryCount, int retryIntervalMilliseconds, std::string identityPoolId,
                    std::chrono::milliseconds timeout, std::shared_ptr<Engine::ILogger> logger);

    int MaxRetryCount() const { return _maxRetryCount; }
    int RetryIntervalMilliseconds() const { return _retryIntervalMilliseconds; }
    const std::string& IdentityPoolId() const { return _identityPoolId; }
    std::chrono::milliseconds Timeout() const { return _timeout; }
    const std::shared_ptr<Engine::ILogger>& Logger() const { return _logger; }

private:
    int _maxRetryCount;
    int _retryIntervalMilliseconds;
    std::string _identityPoolId;
    std::chrono::milliseconds _timeout;
    std::shared_ptr<Engine::ILogger> _logger;
};

} // namespace Courier
