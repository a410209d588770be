#pragma once

#include "delivery/Bundle/ICryptableBundle.h"
#include "delivery/Provider/ProvideAsset.h"

#include <memory>

namespace Courier
{

// An object loaded from a bundle source; unloading releases the path on that source.
template <typename T> class ProvideBundleAsset final : public ProvideAsset<T>
{
public:
    ProvideBundleAsset(std::string bindSceneName, std::string path, std::shared_ptr<T> content,
                       std::shared_ptr<ICryptableBundle> bundle)
        : ProvideAsset<T>(std::move(bindSceneName), std::move(path), std::move(content), bundle->RootAlias()),
          _bundle(std::move(bundle))
    {
    }

    void UnLoad() override { _bundle->UnLoadAsset(this->Path()); }

private:
    std::shared_ptr<ICryptableBundle> _bundle;
};

} // namespace Courier
