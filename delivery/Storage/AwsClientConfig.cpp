/*
 * Stores the settings that AwsClient reads, without checking them: a negative retry count, for
 * example, is refused only when an operation reaches RetryIfThrow.
 */
#include "delivery/Storage/AwsClientConfig.h"

namespace Courier
{

AwsClientConfig::AwsClientConfig(int maxRetryCount, int retryIntervalMilliseconds, std::string identityPoolId,
                                 std::chrono::milliseconds timeout, std::shared_ptr<Engine::ILogger> logger)
    : _maxRetryCount(maxRetryCount), _retryIntervalMilliseconds(retryIntervalMilliseconds),
      _identityPoolId(std::move(identityPoolId)), _timeout(timeout), _logger(std::move(logger))
{
}

} // namespace Courier
