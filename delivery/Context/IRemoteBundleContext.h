#pragma once

#include "delivery/Catalog/IBundleVersionComparable.h"
#include "delivery/Context/ICryptableBundleContext.h"

#include <memory>
#include <string>

namespace Courier
{

// A source downloaded from a content server into the persistent data folder.
class IRemoteBundleContext : public virtual ICryptableBundleContext
{
public:
    // Base URL of the source's folder on the content server.
    virtual std::string RemoteURI() const = 0;
    virtual std::shared_ptr<IBundleVersionComparable> Compare() const = 0;
    // Network time-outs of the source's downloads, in seconds: connecting may take at most
    // ConnectTimeoutSeconds, and a download that receives nothing for StallTimeoutSeconds (before
    // its answer or in the middle of it) fails as a network failure. 0 means none.
    virtual double ConnectTimeoutSeconds() const { return DefaultConnectTimeoutSeconds; }
    virtual double StallTimeoutSeconds() const { return DefaultStallTimeoutSeconds; }

    static constexpr double DefaultConnectTimeoutSeconds = 10;
    static constexpr double DefaultStallTimeoutSeconds = 20;
};

} // namespace Courier
