#include "server_client/Infrastructure/NetworkClient.h"

#include "engine/Core/FrameLoop.h"
#include "engine/Web/WebBytesSink.h"
#include "engine/Web/WebRequest.h"
#include "engine/Web/WebRequestException.h"
#include "server_client/Domain/ResponseParseException.h"
#include "server_client/Infrastructure/FormUrlEncoding.h"
#include "server_client/Infrastructure/TimeoutException.h"

#include <fmt/format.h>

namespace ZQ::Vantor::Infrastructure
{

namespace
{
// Ends a frame hook however the transfer ends, also when its task is destroyed mid-flight.
struct HookGuard
{
    Engine::Disposable hook;
    ~HookGuard() { hook.Dispose(); }
};
} // namespace

NetworkClient::NetworkClient(std::string basePath, std::chrono::milliseconds timeout,
                             std::function<void(float)> progress, std::shared_ptr<Engine::ILogger> logger,
                             std::vector<std::shared_ptr<IAsyncDecorator>> decorators,
                             TransportOptions options)
    : _owned(std::move(decorators)), _timeout(timeout), _progress(std::move(progress)),
      _basePath(std::move(basePath)), _logger(std::move(logger)), _options(options)
{
    for (const auto& decorator : _owned)
    {
        _decorators.push_back(decorator.get());
    }
    _decorators.push_back(this);
    _next = [this](RequestContext& context, Engine::CancellationToken token)
    { return InvokeRecursive(context, std::move(token)); };
}

Engine::Task<void> NetworkClient::PostAsync(std::string path, std::optional<StringDictionary> headers,
                                            Engine::CancellationToken cancellationToken)
{
    co_await Run(std::move(path), std::move(headers), std::move(cancellationToken));
}

Engine::Task<ResponseContext> NetworkClient::Run(std::string path, std::optional<StringDictionary> headers,
                                                 Engine::CancellationToken cancellationToken)
{
    RequestContext context(_basePath, std::move(path), headers ? &*headers : nullptr, _timeout, _decorators);
    co_return co_await InvokeRecursive(context, std::move(cancellationToken));
}

Engine::Task<ResponseContext> NetworkClient::InvokeRecursive(RequestContext& context,
                                                             Engine::CancellationToken cancellationToken)
{
    return context.GetNextDecorator().SendAsync(context, std::move(cancellationToken), _next);
}

Engine::Task<ResponseContext> NetworkClient::SendAsync(RequestContext& context,
                                                       Engine::CancellationToken cancellationToken,
                                                       const NextDecorator&)
{
    auto request = Engine::WebRequest::Post(context.BasePath() + context.Path(),
                                            FormUrlEncoding::Encode(context.RequestHeaders()),
                                            "application/x-www-form-urlencoded");
    request.SetMaxResponseBytes(_options.maxAnswerBytes);
    // A successful answer's body goes straight into the bytes of the answer's context.
    const auto body = std::make_shared<Engine::WebBytesSink>();
    request.SetBodySink(body);
    auto linked = Engine::CancellationTokenSource::CreateLinkedTokenSource({cancellationToken});
    linked.CancelAfter(std::chrono::duration<double>(_timeout).count());
    HookGuard progressHook;
    if (_progress)
    {
        progressHook.hook = Engine::FrameLoop::Current().AddHook(Engine::FramePhase::Update, [&request, this]
                                                                 { _progress(request.DownloadProgress()); });
    }

    std::exception_ptr failure;
    try
    {
        co_await request.Send(linked.Token());
    }
    catch (const Engine::OperationCanceledException&)
    {
        failure = std::current_exception();
    }
    progressHook.hook.Dispose();
    if (!linked.IsCancellationRequested())
    {
        linked.Cancel();
    }
    if (failure)
    {
        Warn("SendAsync: OperationCanceled");
        if (!cancellationToken.IsCancellationRequested())
        {
            Warn("SendAsync: throw TimeoutException");
            throw TimeoutException();
        }
        std::rethrow_exception(failure);
    }
    if (_progress)
    {
        _progress(1.0f);
    }
    if (request.IsResponseTooLarge())
    {
        throw Domain::ResponseParseException(
            fmt::format("The server answer exceeds {} bytes: {}", _options.maxAnswerBytes, context.Path()));
    }
    request.ThrowIfFailed();

    StringDictionary headers;
    for (const auto& [name, value] : request.ResponseHeaders())
    {
        headers[name] = value;
    }
    co_return ResponseContext(body->Take(), request.ResponseCode(), std::move(headers));
}

void NetworkClient::Warn(std::string_view message) const
{
    if (_logger)
    {
        _logger->Write(Engine::LogType::Warning, message);
    }
}

} // namespace ZQ::Vantor::Infrastructure
