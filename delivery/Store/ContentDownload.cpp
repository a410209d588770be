#include "delivery/Store/ContentDownload.h"

#include "delivery/Bundle/CryptableBundle.h"
#include "delivery/CourierException.h"
#include "delivery/Log/LoggerInstance.h"
#include "delivery/Utility/PathUtility.h"

#include "engine/Web/WebRequest.h"

namespace Courier
{

Engine::Task<std::vector<std::uint8_t>> ContentDownload::Send(const IRemoteBundleContext& context,
                                                              std::string uri,
                                                              std::shared_ptr<Engine::IWebBodySink> sink,
                                                              Engine::CancellationToken token)
{
    auto request = Engine::WebRequest::Get(uri);
    request.SetNetworkTimeouts(context.ConnectTimeoutSeconds(), context.StallTimeoutSeconds());
    if (sink)
    {
        request.SetBodySink(std::move(sink));
    }
    else
    {
        request.SetMaxResponseBytes(ContentCatalog::MaxFileBytes);
    }
    try
    {
        co_await request.Send(token);
        if (request.Result() != Engine::WebRequestResult::Success)
        {
            throw CourierException("Courier fail Get Request in RemoteBundle uri: " + uri +
                                   ", error : " + request.Error());
        }
    }
    catch (const Engine::OperationCanceledException& e)
    {
        LoggerInstance::Warning("Courier Cancel Get Request in RemoteBundle uri: " + uri +
                                ", msg : " + e.what());
        throw;
    }
    catch (const std::exception& e)
    {
        LoggerInstance::Error("Courier fail Get Request in RemoteBundle uri: " + uri +
                              ", error : " + e.what());
        throw;
    }
    auto bytes = request.Bytes();
    co_return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

Engine::Task<std::vector<std::uint8_t>> ContentDownload::Get(const IRemoteBundleContext& context,
                                                             std::string uri, Engine::CancellationToken token)
{
    return Send(context, std::move(uri), nullptr, std::move(token));
}

Engine::Task<void> ContentDownload::GetInto(const IRemoteBundleContext& context, std::string uri,
                                            std::shared_ptr<Engine::IWebBodySink> sink,
                                            Engine::CancellationToken token)
{
    co_await Send(context, std::move(uri), std::move(sink), std::move(token));
}

Engine::Task<std::shared_ptr<const FetchedCatalog>>
ContentDownload::FetchCatalog(const IRemoteBundleContext& context, Engine::CancellationToken token)
{
    auto uri = PathUtility::CombineAssetPath(context.RemoteURI(), context.ContentCatalogFileName());
    auto file = co_await Get(context, uri, token);
    auto catalog = CryptableBundle::ParseCatalog(file, context, "uri:" + uri);
    co_return std::make_shared<const FetchedCatalog>(
        FetchedCatalog{std::move(file), std::move(catalog), uri});
}

} // namespace Courier
