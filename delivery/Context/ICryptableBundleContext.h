#pragma once

#include "delivery/Context/IBundleAssetContext.h"
#include "delivery/Crypt/IBundleCryptable.h"

#include <memory>
#include <string>

namespace Courier
{

// A source of bundles with a manifest and a catalog, read through its cipher.
class ICryptableBundleContext : public virtual IBundleAssetContext
{
public:
    // Whether bundle files (not the manifest or the catalog, which always are) are ciphered.
    virtual bool IsCryptedBundleContent() const = 0;
    virtual std::shared_ptr<IBundleCryptable> Crypt() const = 0;
    virtual std::string AssetBundleManifestBundleName() const = 0;
    virtual std::string ContentCatalogFileName() const = 0;
};

} // namespace Courier
