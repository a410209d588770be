#pragma once

#include "engine/Scenes/Object.h"
#include "engine/Tasks/Task.h"
#include "engine/Core/TypeId.h"

#include <memory>
#include <string>
#include <vector>

namespace Shared::Utility::Resource::Provider
{

// The contract through which screens load assets by a path relative to the provider's roots,
// optionally bound to a scene: an asset bound to scenes is released once the last of them
// has unloaded. The typed members (Load<TextAsset>(path)) cast what the virtual members load
// for a type given at run time; an object of another type reads as empty. Main thread only;
// asynchronous loads resume on it.
class IResourceProvider
{
public:
    using ObjectPtr = std::shared_ptr<Engine::Object>;

    virtual ~IResourceProvider() = default;

    virtual ObjectPtr Load(const std::string& path, Engine::TypeId type) = 0;
    virtual ObjectPtr LoadOnScene(const std::string& path, const std::string& bindSceneName,
                                  Engine::TypeId type) = 0;
    virtual Engine::Task<ObjectPtr> LoadAsync(std::string path, Engine::TypeId type) = 0;
    virtual Engine::Task<ObjectPtr> LoadOnSceneAsync(std::string path, std::string bindSceneName,
                                                     Engine::TypeId type) = 0;
    virtual std::vector<ObjectPtr> LoadAll(const std::string& path, Engine::TypeId type) = 0;
    virtual std::vector<ObjectPtr> LoadAllOnScene(const std::string& path, const std::string& bindSceneName,
                                                  Engine::TypeId type) = 0;
    // Makes a scene stored in a bundle ready to be loaded by name, bound to no scene or to one.
    virtual void LoadBundledScene(const std::string& name) = 0;
    virtual void LoadBundledSceneOnScene(const std::string& name, const std::string& bindSceneName) = 0;
    virtual void UnLoadResource(const std::string& path) = 0;
    virtual void UnLoadAllResource() = 0;

    template <typename T> std::shared_ptr<T> Load(const std::string& path)
    {
        return std::dynamic_pointer_cast<T>(Load(path, Engine::TypeId::Of<T>()));
    }
    template <typename T>
    std::shared_ptr<T> LoadOnScene(const std::string& path, const std::string& bindSceneName)
    {
        return std::dynamic_pointer_cast<T>(LoadOnScene(path, bindSceneName, Engine::TypeId::Of<T>()));
    }
    template <typename T> Engine::Task<std::shared_ptr<T>> LoadAsync(std::string path)
    {
        return Cast<T>(LoadAsync(std::move(path), Engine::TypeId::Of<T>()));
    }
    template <typename T>
    Engine::Task<std::shared_ptr<T>> LoadOnSceneAsync(std::string path, std::string bindSceneName)
    {
        return Cast<T>(LoadOnSceneAsync(std::move(path), std::move(bindSceneName), Engine::TypeId::Of<T>()));
    }
    template <typename T> std::vector<std::shared_ptr<T>> LoadAll(const std::string& path)
    {
        return Cast<T>(LoadAll(path, Engine::TypeId::Of<T>()));
    }
    template <typename T>
    std::vector<std::shared_ptr<T>> LoadAllOnScene(const std::string& path, const std::string& bindSceneName)
    {
        return Cast<T>(LoadAllOnScene(path, bindSceneName, Engine::TypeId::Of<T>()));
    }

private:
    template <typename T> static Engine::Task<std::shared_ptr<T>> Cast(Engine::Task<ObjectPtr> load)
    {
        co_return std::dynamic_pointer_cast<T>(co_await std::move(load));
    }
    template <typename T> static std::vector<std::shared_ptr<T>> Cast(const std::vector<ObjectPtr>& objects)
    {
        std::vector<std::shared_ptr<T>> typed;
        for (const auto& object : objects)
        {
            if (auto match = std::dynamic_pointer_cast<T>(object))
            {
                typed.push_back(std::move(match));
            }
        }
        return typed;
    }
};

} // namespace Shared::Utility::Resource::Provider
