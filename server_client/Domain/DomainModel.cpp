#include "server_client/Domain/DomainModel.h"

#include "server_client/Domain/ResponseValidator.h"
#include "server_client/Infrastructure/LoggingDecorator.h"
#include "server_client/Infrastructure/NetworkClient.h"

namespace ZQ::Vantor::Domain
{

namespace
{
Engine::Task<void> PostThrough(std::string domainPath, std::chrono::milliseconds timeout,
                               std::shared_ptr<Engine::ILogger> logger,
                               std::vector<std::shared_ptr<Infrastructure::IAsyncDecorator>> chain,
                               Infrastructure::TransportOptions options, std::string path,
                               Engine::CancellationToken cancellationToken)
{
    Infrastructure::NetworkClient client(std::move(domainPath), timeout, {}, std::move(logger),
                                         std::move(chain), options);
    co_await client.PostAsync(std::move(path), std::nullopt, std::move(cancellationToken));
}
} // namespace

DomainModel::DomainModel(std::string domainPath, std::chrono::milliseconds timeout,
                         std::shared_ptr<Engine::ILogger> logger, int ivLength, std::string serverKey,
                         std::size_t maxAnswerBytes)
    : _domainPath(std::move(domainPath)), _timeout(timeout), _logger(std::move(logger)),
      _encryptor(std::make_shared<Encryptor>(ivLength, std::move(serverKey))), _maxAnswerBytes(maxAnswerBytes)
{
}

Engine::Task<void> DomainModel::Post(std::shared_ptr<Infrastructure::IAsyncDecorator> domainDecorator,
                                     ChainOrder order, std::string path,
                                     Engine::CancellationToken cancellationToken) const
{
    auto logging = std::make_shared<Infrastructure::LoggingDecorator>(_logger);
    auto validator = std::make_shared<ResponseValidator>(_logger, _encryptor);
    std::vector<std::shared_ptr<Infrastructure::IAsyncDecorator>> chain;
    if (order == ChainOrder::DomainDecoratorFirst)
    {
        chain = {std::move(domainDecorator), std::move(logging), std::move(validator)};
    }
    else
    {
        chain = {std::move(logging), std::move(domainDecorator), std::move(validator)};
    }
    const Infrastructure::TransportOptions options{.maxAnswerBytes = _maxAnswerBytes};
    return PostThrough(_domainPath, _timeout, _logger, std::move(chain), options, std::move(path),
                       std::move(cancellationToken));
}

} // namespace ZQ::Vantor::Domain
