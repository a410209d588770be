#pragma once

#include "delivery/Bundle/IBundleAsset.h"
#include "delivery/Bundle/ICryptableBundle.h"
#include "delivery/Provider/ProvideAsset.h"
#include "delivery/Provider/ProvideResource.h"

#include "engine/Scenes/Scene.h"
#include "engine/Streams/Disposable.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Courier
{

// Loads assets for the application by logical path, from packaged bundles, then downloaded
// ones, then built-in resources (only built-in resources in simulation mode), and remembers for
// every loaded path which scenes use it. After a scene unloads, every record no other scene
// uses any more is released; releasing a bundle record releases its bundle references. A load
// without a scene name binds the empty name and lives until UnLoadResource.
//
// Main thread only; the maps are unsynchronised. Asynchronous loads look the cache up before
// their first wait and record after their last, so two overlapping loads of one path must not
// be started (the second record fails as a duplicate).
class ResourceProvider
{
public:
    using ObjectPtr = std::shared_ptr<Engine::Object>;
    using AssetRecord = ProvideAsset<Engine::Object>;

    ResourceProvider(bool isSimulation, std::vector<std::shared_ptr<IBundleAsset>> builtInBundles,
                     std::vector<std::shared_ptr<ICryptableBundle>> cryptableBundles);
    ~ResourceProvider();
    ResourceProvider(const ResourceProvider&) = delete;
    ResourceProvider& operator=(const ResourceProvider&) = delete;

    // Follows the scene unloads of the current frame loop (once).
    void Setup();
    // Stops following them and releases everything.
    void Shutdown();

    ObjectPtr LoadAsset(const std::string& path, const std::string& sceneName, Engine::TypeId type);
    Engine::Task<ObjectPtr> LoadAssetAsync(std::string path, std::string sceneName, Engine::TypeId type);
    std::vector<ObjectPtr> LoadAssetArray(const std::string& path, const std::string& bindSceneName,
                                          Engine::TypeId type);
    Engine::Task<std::vector<ObjectPtr>> LoadAssetArrayAsync(std::string path, std::string bindSceneName,
                                                             Engine::TypeId type);

    // Opens the bundle of a scene so that it can be loaded by name; nothing in simulation mode.
    void LoadBundleScene(const std::string& path, const std::string& bindSceneName = {});
    Engine::Task<void> LoadBundleSceneAsync(std::string path, std::string bindSceneName = {});

    void UnLoadResource(const std::string& path);
    void UnLoadAllResource();
    // Releases every bundle record of the source (of every source without an alias).
    void UnLoadAssetBundleResource(const std::string& rootAlias);
    void UnLoadAssetBundleResource();
    void OnUnloadScene(const Engine::Scene& scene);

    // The single record of the path, or empty.
    std::shared_ptr<const ProvideResource> FindResource(const std::string& path) const;
    // The array records of the path (empty when none).
    std::vector<std::shared_ptr<const AssetRecord>> FindArrayResource(const std::string& path) const;

private:
    using ArrayRecord = std::vector<std::shared_ptr<AssetRecord>>;

    ObjectPtr CachedAsset(const std::string& path, const std::string& sceneName);
    std::vector<ObjectPtr> CachedArray(const std::string& path, const std::string& sceneName);
    std::shared_ptr<ICryptableBundle> FindCryptable(const std::string& path) const;
    ObjectPtr LoadBuiltIn(const std::string& path, const std::string& sceneName, Engine::TypeId type,
                          const std::vector<std::shared_ptr<IBundleAsset>>& sources, bool logTries);
    ObjectPtr RecordBundleAsset(const std::string& path, const std::string& sceneName,
                                const std::shared_ptr<ICryptableBundle>& bundle, ObjectPtr asset);
    std::vector<ObjectPtr> RecordArray(const std::string& path, const std::string& sceneName,
                                       std::vector<ObjectPtr> assets,
                                       const std::shared_ptr<ICryptableBundle>& bundle);
    std::vector<ObjectPtr> LoadBuiltInArray(const std::string& path, const std::string& sceneName,
                                            Engine::TypeId type,
                                            const std::vector<std::shared_ptr<IBundleAsset>>& sources);
    void Record(const std::string& path, std::shared_ptr<ProvideResource> record);
    void DropUnusedArrays();
    void ReleaseBundleRecords(const std::string* rootAlias);

    bool _isSimulation;
    std::vector<std::shared_ptr<IBundleAsset>> _builtInBundles;
    std::vector<std::shared_ptr<ICryptableBundle>> _cryptableBundles;
    std::vector<std::shared_ptr<IBundleAsset>> _allBundles;
    std::map<std::string, std::shared_ptr<ProvideResource>> _useSceneResources;
    std::map<std::string, ArrayRecord> _useSceneArrayResources;
    bool _isSetup = false;
    Engine::Disposable _sceneUnloaded;
};

} // namespace Courier
