#pragma once

#include "delivery/Bundle/ICryptableBundle.h"
#include "delivery/Provider/ProvideResource.h"

#include <memory>

namespace Courier
{

// A scene whose bundle was opened; unloading releases the bundle.
class ProvideScene final : public ProvideResource
{
public:
    ProvideScene(std::string bindSceneName, std::string path, std::shared_ptr<ICryptableBundle> bundle)
        : ProvideResource(std::move(bindSceneName), std::move(path), bundle->RootAlias()),
          _bundle(std::move(bundle))
    {
    }

    void UnLoad() override { _bundle->UnLoadAsset(Path()); }

private:
    std::shared_ptr<ICryptableBundle> _bundle;
};

} // namespace Courier
