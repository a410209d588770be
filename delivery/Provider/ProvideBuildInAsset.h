#pragma once

#include "delivery/Provider/ProvideAsset.h"

#include "engine/Assets/Asset.h"
#include "engine/Assets/Resources.h"

namespace Courier
{

// A built-in resource. Unloading releases an individual asset through the engine; scene
// objects, components, templates and bundles are left alone.
template <typename T> class ProvideBuildInAsset final : public ProvideAsset<T>
{
public:
    ProvideBuildInAsset(std::string bindSceneName, std::string path, std::shared_ptr<T> content)
        : ProvideAsset<T>(std::move(bindSceneName), std::move(path), std::move(content), {})
    {
    }

    void UnLoad() override
    {
        if (auto* asset = dynamic_cast<Engine::Asset*>(this->Content().get()))
        {
            Engine::Resources::UnloadAsset(*asset);
        }
    }
};

} // namespace Courier
