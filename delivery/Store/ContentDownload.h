#pragma once

#include "delivery/Catalog/BundleAssetDifference.h"
#include "delivery/Context/IRemoteBundleContext.h"

#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/Task.h"
#include "engine/Web/WebBodySink.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Courier
{

// One GET of a file of a downloaded source, with the source's network time-outs. A network or
// HTTP error (a time-out included) fails with CourierException "Courier fail Get Request in
// RemoteBundle uri: <uri>, error : <error>"; failures are logged before they are passed on (a
// cancellation as a warning). Main thread only.
class ContentDownload
{
public:
    // The answer's body in memory, at most ContentCatalog::MaxFileBytes.
    static Engine::Task<std::vector<std::uint8_t>> Get(const IRemoteBundleContext& context, std::string uri,
                                                       Engine::CancellationToken token);
    // The answer's body written to the sink as it arrives; a sink that refuses a block fails
    // the download with the sink's own reason, which the caller then gives.
    static Engine::Task<void> GetInto(const IRemoteBundleContext& context, std::string uri,
                                      std::shared_ptr<Engine::IWebBodySink> sink,
                                      Engine::CancellationToken token);

    // The source's catalog from the server, read and validated (CryptableBundle::ParseCatalog).
    static Engine::Task<std::shared_ptr<const FetchedCatalog>>
    FetchCatalog(const IRemoteBundleContext& context, Engine::CancellationToken token);

private:
    static Engine::Task<std::vector<std::uint8_t>> Send(const IRemoteBundleContext& context, std::string uri,
                                                        std::shared_ptr<Engine::IWebBodySink> sink,
                                                        Engine::CancellationToken token);
};

} // namespace Courier
