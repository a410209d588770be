#pragma once

#include "engine/Log/Log.h"
#include "server_client/Infrastructure/IAsyncDecorator.h"
#include "server_client/Infrastructure/TransportOptions.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZQ::Vantor::Infrastructure
{

// Walks a request through its decorators and is itself the transport at the end of the
// chain: one HTTP POST of the form fields (FormUrlEncoding) to base path + path through
// Engine::WebRequest. The time-out is counted on scaled frame time; a connection, protocol
// or body-processing error is raised as Engine::WebRequestException, a time-out as
// TimeoutException, a cancellation by the caller as Engine::OperationCanceledException, an
// answer larger than TransportOptions::maxAnswerBytes as Domain::ResponseParseException.
//
// The client must outlive the tasks it returns. Main thread only; the transfer advances in
// the frame loop's Update phase.
class NetworkClient : public IAsyncDecorator
{
public:
    NetworkClient(std::string basePath, std::chrono::milliseconds timeout,
                  std::function<void(float)> progress, std::shared_ptr<Engine::ILogger> logger,
                  std::vector<std::shared_ptr<IAsyncDecorator>> decorators, TransportOptions options = {});
    NetworkClient(const NetworkClient&) = delete;
    NetworkClient& operator=(const NetworkClient&) = delete;

    // Runs the chain and discards the answer.
    Engine::Task<void> PostAsync(std::string path, std::optional<StringDictionary> headers,
                                 Engine::CancellationToken cancellationToken);
    // Runs the chain and reads the answer as T (see ResponseContext::GetResponseAs).
    template <typename T>
    Engine::Task<std::optional<T>> PostAsync(std::string path, std::optional<StringDictionary> headers,
                                             Engine::CancellationToken cancellationToken)
    {
        auto response = co_await Run(std::move(path), std::move(headers), std::move(cancellationToken));
        co_return response.template GetResponseAs<T>();
    }

    Engine::Task<ResponseContext> InvokeRecursive(RequestContext& context,
                                                  Engine::CancellationToken cancellationToken);

private:
    Engine::Task<ResponseContext> Run(std::string path, std::optional<StringDictionary> headers,
                                      Engine::CancellationToken cancellationToken);
    // The transport: the last decorator of the chain; next is not called.
    Engine::Task<ResponseContext> SendAsync(RequestContext& context,
                                            Engine::CancellationToken cancellationToken,
                                            const NextDecorator& next) override;
    void Warn(std::string_view message) const;

    NextDecorator _next;
    std::vector<std::shared_ptr<IAsyncDecorator>> _owned;
    std::vector<IAsyncDecorator*> _decorators;
    std::chrono::milliseconds _timeout;
    std::function<void(float)> _progress;
    std::string _basePath;
    std::shared_ptr<Engine::ILogger> _logger;
    TransportOptions _options;
};

} // namespace ZQ::Vantor::Infrastructure
