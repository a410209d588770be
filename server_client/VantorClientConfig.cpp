#include "server_client/VantorClientConfig.h"

#include <stdexcept>

namespace ZQ::Vantor
{

VantorClientConfig::VantorClientConfig(std::int32_t maxRetryCount, std::int32_t retryIntervalMilliseconds,
                                       std::string domainPath, std::chrono::milliseconds timeout,
                                       std::shared_ptr<Engine::ILogger> logger, std::int32_t ivLength,
                                       std::string serverKey, std::int32_t platformId,
                                       std::size_t maxAnswerBytes)
    : _maxRetryCount(maxRetryCount), _retryIntervalMilliseconds(retryIntervalMilliseconds),
      _domainPath(std::move(domainPath)), _timeout(timeout), _logger(std::move(logger)), _ivLength(ivLength),
      _serverKey(std::move(serverKey)), _platformId(platformId), _maxAnswerBytes(maxAnswerBytes)
{
    if (!_logger)
    {
        throw std::invalid_argument("VantorClientConfig: a logger is required");
    }
    if (_maxAnswerBytes == 0)
    {
        throw std::invalid_argument("VantorClientConfig: the answer size limit must be above 0");
    }
}

} // namespace ZQ::Vantor
