#pragma once

#include "shared/Resource/Provider/Core/ProvideAsset.h"

#include "engine/Assets/Asset.h"
#include "engine/Assets/Resources.h"

#include <memory>
#include <string>

namespace Shared::Utility::Resource::Provider::Core
{

// A cache entry for an object from the application's built-in resources. Unloading releases
// an individual asset (a text, data) through the engine; object templates, scene objects and
// components are left alone, since the engine cannot unload them one by one.
template <typename T> class ProvideBuildInAsset final : public ProvideAsset<T>
{
public:
    ProvideBuildInAsset(std::string path, std::shared_ptr<T> content, std::string bindSceneName)
        : ProvideAsset<T>(std::move(path), std::move(content), std::move(bindSceneName), true)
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

} // namespace Shared::Utility::Resource::Provider::Core
