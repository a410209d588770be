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
};

} // namespace Courier
