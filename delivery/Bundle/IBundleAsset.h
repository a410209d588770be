#pragma once

#include "delivery/Context/IBundleAssetContext.h"

#include "engine/Core/TypeId.h"
#include "engine/Scenes/Object.h"
#include "engine/Tasks/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace Courier
{

// A source of assets by logical path. The typed members cast what the virtual ones load for a
// type given at run time. Main thread only.
class IBundleAsset
{
public:
    using ObjectPtr = std::shared_ptr<Engine::Object>;

    virtual ~IBundleAsset() = default;

    virtual std::shared_ptr<IBundleAssetContext> Context() const = 0;
    std::string RootAlias() const { return Context()->RootAlias(); }

    virtual ObjectPtr LoadAsset(const std::string& path, Engine::TypeId type) = 0;
    virtual Engine::Task<ObjectPtr> LoadAssetAsync(std::string path, Engine::TypeId type) = 0;
    // The asset and its sub-objects.
    virtual std::vector<ObjectPtr> LoadAssets(const std::string& path, Engine::TypeId type) = 0;
    virtual Engine::Task<std::vector<ObjectPtr>> LoadAssetsAsync(std::string path, Engine::TypeId type) = 0;
    virtual void UnLoadAsset(const std::string& path) = 0;
    virtual void UnLoadAllAsset() = 0;

    template <typename T> std::shared_ptr<T> LoadAsset(const std::string& path)
    {
        return std::dynamic_pointer_cast<T>(LoadAsset(path, Engine::TypeId::Of<T>()));
    }
};

} // namespace Courier
