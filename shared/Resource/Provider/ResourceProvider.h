#pragma once

#include "shared/Resource/Provider/Core/IResourceContext.h"
#include "shared/Resource/Provider/Core/PathTypeKey.h"
#include "shared/Resource/Provider/Core/ProvideAsset.h"
#include "shared/Resource/Provider/IResourceProvider.h"
#include "shared/Resource/Provider/IResourceProviderView.h"
#include "shared/Utility/Singleton.h"

#include "engine/Streams/Disposable.h"
#include "engine/Scenes/GameObject.h"
#include "engine/Scenes/Scene.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Shared::Utility::Resource::Provider
{

// A resource provider over the application's built-in resources (Engine::Resources). A path
// is looked up under the context's primary root, then under its secondary root; what is
// found is cached under the full path it was found at and the type it was asked for (one
// path can hold a text and a picture), together with the scenes it is bound to. After a scene has unloaded,
// every entry bound to it loses that binding, and entries left without any are dropped; entries loaded
// without a scene stay until UnLoadResource or UnLoadAllResource. An engine object is unloaded only when the
// last entry holding it goes (one file can sit in a single entry and in a folder's array at once).
//
// Paths are relative and written with "/": "." and empty components are dropped, so every
// spelling of a file has one cache key; a path that is absolute or holds ".." or a NUL is
// refused before it is combined with a root, and like a path too long for the file system it
// is reported as a failed load. Problems go to the view; before Setup every load reports an
// invalid access and answers empty. An asynchronous load still waiting when the provider is
// destroyed (or Destroy is called) answers empty and touches nothing; one whose scene unloads
// while it waits answers empty and keeps nothing bound to that scene. Main thread only.
class ResourceProvider final : public Singleton<ResourceProvider>, public IResourceProvider
{
public:
    ~ResourceProvider() override;

    using IResourceProvider::Load;
    using IResourceProvider::LoadAll;
    using IResourceProvider::LoadAllOnScene;
    using IResourceProvider::LoadAsync;
    using IResourceProvider::LoadOnScene;
    using IResourceProvider::LoadOnSceneAsync;

    // Stores both, and (once, however often it is called) follows the scene unloads of the
    // current frame loop.
    void Setup(std::shared_ptr<IResourceProviderView> view, std::shared_ptr<Core::IResourceContext> context);

    ObjectPtr Load(const std::string& path, Engine::TypeId type) override;
    ObjectPtr LoadOnScene(const std::string& path, const std::string& bindSceneName,
                          Engine::TypeId type) override;
    Engine::Task<ObjectPtr> LoadAsync(std::string path, Engine::TypeId type) override;
    Engine::Task<ObjectPtr> LoadOnSceneAsync(std::string path, std::string bindSceneName,
                                             Engine::TypeId type) override;
    std::vector<ObjectPtr> LoadAll(const std::string& path, Engine::TypeId type) override;
    std::vector<ObjectPtr> LoadAllOnScene(const std::string& path, const std::string& bindSceneName,
                                          Engine::TypeId type) override;

    // Not offered by this provider: throws std::logic_error.
    void LoadBundledScene(const std::string& name) override;
    void LoadBundledSceneOnScene(const std::string& name, const std::string& bindSceneName) override;

    // Unloads what is cached under the path below the primary root (one asset or a folder's),
    // of every type.
    void UnLoadResource(const std::string& path) override;
    void UnLoadAllResource() override;

    // A copy of the object template at the path (loaded as Load does, bound to no scene),
    // under the parent when one is given, and its component T; empty, with the error
    // "original is null,path : <path under the primary root>", when the template is missing.
    template <typename T>
    std::shared_ptr<T> Instantiate(const std::string& path,
                                   const std::shared_ptr<Engine::GameObject>& parent = nullptr)
    {
        auto copy = InstantiateObject(path, parent);
        return copy ? copy->GetComponent<T>() : nullptr;
    }

    void Destroy() override;

private:
    friend class Singleton<ResourceProvider>;
    ResourceProvider() = default;

    bool IsSetUp() const { return _view && _context; }
    using Entry = std::shared_ptr<Core::ProvideAsset<Engine::Object>>;
    // Entries are cached by full path and type; a lookup by path alone finds every type.
    using CacheKey = Core::PathTypeKey;
    using CacheKeyLess = Core::PathTypeKeyLess;

    // Binds the cached entry to the scene (once) and returns its content.
    static ObjectPtr LoadProvideAsset(Core::ProvideAsset<Engine::Object>& entry,
                                      const std::string& bindSceneName);
    static std::vector<ObjectPtr> LoadProvideArrayAsset(const std::vector<Entry>& entries,
                                                        const std::string& bindSceneName);
    // The content of the entry under the full path bound to the scene, or empty when none (an
    // entry whose object was destroyed elsewhere is dropped).
    ObjectPtr FindCached(const CacheKey& key, const std::string& bindSceneName);
    // A new entry for the object, counted as one more holder of it.
    Entry MakeEntry(const std::string& full, const ObjectPtr& asset, const std::string& bindSceneName);
    // The entry leaves the cache: its object is unloaded when no other entry holds it. Releasing
    // an entry again does nothing.
    void Release(const Entry& entry);
    // Reports the path as a failed load (or an invalid access before Setup) and answers false
    // when it cannot be looked up.
    bool CheckLoadable(const std::string& path);
    // Caches what was loaded under the full path; when a load finished first meanwhile, binds
    // to its entry instead.
    ObjectPtr Store(const CacheKey& key, ObjectPtr asset, const std::string& bindSceneName);
    // Unloads an object loaded for a scene that went meanwhile, unless an entry holds it.
    void DropUnbound(const std::string& full, const ObjectPtr& asset);
    std::shared_ptr<Engine::GameObject> InstantiateObject(const std::string& path,
                                                          const std::shared_ptr<Engine::GameObject>& parent);
    void UnLoadSceneAsset(const Engine::Scene& scene);

    std::shared_ptr<IResourceProviderView> _view;
    std::shared_ptr<Core::IResourceContext> _context;
    std::map<CacheKey, Entry, CacheKeyLess> _assetCache;
    std::map<CacheKey, std::vector<Entry>, CacheKeyLess> _arrayAssetCache;
    // The cache entries holding each engine object; an entry released once is no holder.
    std::map<const Engine::Object*, std::set<const Core::ProvideResource*>> _holders;
    Engine::Disposable _sceneUnloaded;
    // Expires with the provider (or its Destroy), so a load that waits can tell it is gone.
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);
    // The scene-bound asynchronous loads that wait, by scene: an unload of the scene sets
    // their flag, so what they load is not bound to a scene that is gone.
    std::multimap<std::string, std::weak_ptr<bool>> _waitingLoads;
};

} // namespace Shared::Utility::Resource::Provider
