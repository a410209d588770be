#include "server_client/Domain/DomainModel.h"

#include "server_client/Domain/ResponseValidator.h"
#include "server_client/Infrastructure/LoggingDecorator.h"
#include "server_client/Infrastructure/NetworkClient.h"

namespace ZQ::Vantor::Domain
{

namespace
{
// The encryptor for the key: the one made last when the IV length and key are the same. The
// facade makes a model per attempt from one configuration, so the key is derived once per
// configuration instead of once per call. Per thread, as models are.
std::shared_ptr<const Encryptor> EncryptorFor(int ivLength, std::string serverKey)
{
    struct Last
    {
        int ivLength = 0;
        std::string serverKey;
        std::shared_ptr<const Encryptor> encryptor;
    };
    thread_local Last last;
    if (!last.encryptor || last.ivLength != ivLength || last.serverKey != serverKey)
    {
        auto encryptor = std::make_shared<const Encryptor>(ivLength, serverKey);
        last = Last{ivLength, std::move(serverKey), std::move(encryptor)};
    }
    return last.encryptor;
}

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
      _encryptor(EncryptorFor(ivLength, std::move(serverKey))), _maxAnswerBytes(maxAnswerBytes)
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
