#pragma once

#include "engine/Tasks/Cancellation.h"
#include "engine/Log/Log.h"
#include "engine/Tasks/Task.h"
#include "server_client/Domain/Encryptor.h"
#include "server_client/Infrastructure/IAsyncDecorator.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace ZQ::Vantor::Domain
{

// Base of the operation models: one model per attempt, with an Encryptor shared by the
// operation's domain decorator and the response validator (and by the models before it that
// had the same key).
class DomainModel
{
public:
    // maxAnswerBytes caps the body of every answer (0: no cap).
    DomainModel(std::string domainPath, std::chrono::milliseconds timeout,
                std::shared_ptr<Engine::ILogger> logger, int ivLength, std::string serverKey,
                std::size_t maxAnswerBytes = 0);

protected:
    // Where the logging decorator sits relative to the domain decorator. Outside, it logs the
    // request before the form fields are written and the answer after it was decoded.
    enum class ChainOrder
    {
        DomainDecoratorFirst,
        LoggingFirst,
    };

    // Posts to path through the operation's domain decorator and answers what it decoded.
    // With a request id the operation changes server state: the id goes into the form.
    template <typename TDomainDecorator>
    Engine::Task<typename TDomainDecorator::ResponseType>
    Send(std::shared_ptr<TDomainDecorator> domainDecorator, ChainOrder order, std::string path,
         Engine::CancellationToken cancellationToken, std::string requestId = {}) const
    {
        domainDecorator->SetRequestId(std::move(requestId));
        co_await Post(domainDecorator, order, std::move(path), std::move(cancellationToken));
        co_return *domainDecorator->Response();
    }

    std::string _domainPath;
    std::chrono::milliseconds _timeout;
    std::shared_ptr<Engine::ILogger> _logger;
    std::shared_ptr<const Encryptor> _encryptor;
    std::size_t _maxAnswerBytes;

private:
    // Runs domain decorator, logging decorator and response validator in the given order
    // before the transport, posting to path.
    Engine::Task<void> Post(std::shared_ptr<Infrastructure::IAsyncDecorator> domainDecorator,
                            ChainOrder order, std::string path,
                            Engine::CancellationToken cancellationToken) const;
};

} // namespace ZQ::Vantor::Domain
