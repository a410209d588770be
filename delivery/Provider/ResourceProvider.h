#pragma once

#include "delivery/Bundle/IBundleAsset.h"
#include "delivery/Bundle/ICryptableBundle.h"
#include "delivery/Provider/ProvideAsset.h"
#include "delivery/Provider/ProvideResource.h"

#include "shared/Resource/Provider/Core/PathTypeKey.h"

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
// every loaded path and type which scenes use it (one path can hold a text and a picture).
// After a scene unloads, every record no other scene uses any more is released; releasing a
// bundle record releases its bundle references. A load without a scene name binds the empty
// name and lives until UnLoadResource.
//
// Main thread only; the maps are unsynchronised. Asynchronous loads look the cache up before
// their first wait and record after their last. What a load brings after its wait is given
// back instead of recorded when the scene it binds unloaded meanwhile, or the provider shut
// down or went (the load answers empty); when an overlapping load of the same path and type
// recorded first, the later one binds to that record.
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

    // The single record of the path (the first of any type, or of the type), or empty.
    std::shared_ptr<const ProvideResource> FindResource(const std::string& path) const;
    std::shared_ptr<const ProvideResource> FindResource(const std::string& path, Engine::TypeId type) const;
    // The array records of the path (of the first type loaded as an array; empty when none).
    std::vector<std::shared_ptr<const AssetRecord>> FindArrayResource(const std::string& path) const;

private:
    using ArrayRecord = std::vector<std::shared_ptr<AssetRecord>>;
    // Records are kept by path and type; a lookup by path alone finds every type.
    using RecordKey = Shared::Utility::Resource::Provider::Core::PathTypeKey;
    using RecordKeyLess = Shared::Utility::Resource::Provider::Core::PathTypeKeyLess;

    // How the wait of an asynchronous load ended, as the provider saw it.
    enum class WaitEnd
    {
        Waiting,
        SceneUnloaded,
        ProviderGone,
    };
    using WaitState = std::shared_ptr<WaitEnd>;

    ObjectPtr CachedAsset(const RecordKey& key, const std::string& sceneName);
    std::vector<ObjectPtr> CachedArray(const RecordKey& key, const std::string& sceneName);
    std::shared_ptr<ICryptableBundle> FindCryptable(const std::string& path) const;
    ObjectPtr LoadBuiltIn(const RecordKey& key, const std::string& sceneName,
                          const std::vector<std::shared_ptr<IBundleAsset>>& sources, bool logTries);
    // The record of an object loaded from the bundle; empty, with the load's references given
    // back, when the bundle does not hold it.
    static std::shared_ptr<AssetRecord> MakeBundleRecord(const std::string& path, const std::string& sceneName,
                                                         const std::shared_ptr<ICryptableBundle>& bundle,
                                                         ObjectPtr asset);
    static ArrayRecord MakeArrayRecord(const std::string& path, const std::string& sceneName,
                                       const std::vector<ObjectPtr>& assets,
                                       const std::shared_ptr<ICryptableBundle>& bundle);
    std::vector<ObjectPtr> LoadBuiltInArray(const RecordKey& key, const std::string& sceneName,
                                            const std::vector<std::shared_ptr<IBundleAsset>>& sources);
    void Record(const RecordKey& key, std::shared_ptr<ProvideResource> record);
    void DropUnusedArrays();
    void ReleaseBundleRecords(const std::string* rootAlias);

    // Follows an asynchronous load bound to the scene while it waits.
    WaitState BeginWait(const std::string& sceneName);
    // Once the wait is over and the provider is still there: the load leaves the waiting list
    // and answers whether it may record (its scene is still loaded).
    bool EndWait(const std::string& sceneName, const WaitState& state);
    // Ends every waiting load: they give back what they bring.
    void AbandonWaitingLoads();
    // What a load took but will not record is given back: a bundle's references always, a
    // built-in asset only when no record holds it.
    static void Discard(ProvideResource& record, bool heldElsewhere);
    // Records what an asynchronous load brought, or binds to the record an overlapping load
    // made first; empty when its scene unloaded during the wait.
    ObjectPtr SettleAsset(const RecordKey& key, const std::string& sceneName, const WaitState& state,
                          std::shared_ptr<AssetRecord> record);
    std::vector<ObjectPtr> SettleArray(const RecordKey& key, const std::string& sceneName,
                                       const WaitState& state, ArrayRecord records);

    bool _isSimulation;
    std::vector<std::shared_ptr<IBundleAsset>> _builtInBundles;
    std::vector<std::shared_ptr<ICryptableBundle>> _cryptableBundles;
    std::vector<std::shared_ptr<IBundleAsset>> _allBundles;
    std::map<RecordKey, std::shared_ptr<ProvideResource>, RecordKeyLess> _useSceneResources;
    std::map<RecordKey, ArrayRecord, RecordKeyLess> _useSceneArrayResources;
    // The asynchronous loads that wait, by the scene they bind (the empty name among them).
    std::multimap<std::string, std::weak_ptr<WaitEnd>> _waitingLoads;
    bool _isSetup = false;
    Engine::Disposable _sceneUnloaded;
};

} // namespace Courier
