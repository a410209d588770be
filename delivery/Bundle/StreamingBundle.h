#pragma once

#include "delivery/Bundle/CryptableBundle.h"
#include "delivery/Context/IStreamingBundleContext.h"

namespace Courier
{

// Bundles packaged with the application, in the package folder + "/" + RootAlias. This build
// reads packaged files as plain files of the package folder.
class StreamingBundle final : public CryptableBundle
{
public:
    explicit StreamingBundle(std::shared_ptr<IStreamingBundleContext> context);
};

} // namespace Courier
