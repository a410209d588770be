#pragma once

#include "delivery/Bundle/BuiltInBundle.h"
#include "delivery/Bundle/RemoteBundle.h"
#include "delivery/Bundle/StreamingBundle.h"
#include "delivery/Provider/ResourceProvider.h"
#include "delivery/Store/BundleStore.h"

#include "engine/Log/Log.h"

#include <memory>
#include <vector>

namespace Courier
{

// The one object the application talks to. Built from the application's source contexts
// (sorted by kind: built-in, packaged, downloaded, each list in the given order), it owns the
// sources, the store over the downloaded ones and the scene-bound resource provider, and runs
// the update flow:
//   FetchAssetBundleUpdateDifference -> UpdateBundle (the updated sources' resources released,
//   those sources shut down) -> the progress stream completes -> Setup() again.
// In simulation mode every asset comes from built-in resources and no bundle file is touched.
// Main thread only.
class CourierAgent
{
public:
    using ObjectPtr = std::shared_ptr<Engine::Object>;

    // Installs the logger as the library's (LoggerInstance).
    CourierAgent(const std::vector<std::shared_ptr<IBundleAssetContext>>& contexts, bool isSimulation,
                 std::shared_ptr<Engine::ILogger> logger);
    ~CourierAgent();
    CourierAgent(const CourierAgent&) = delete;
    CourierAgent& operator=(const CourierAgent&) = delete;

    // Sets up the provider, then (unless simulating) every packaged, then every downloaded
    // source; the first failing source fails the call, those before it stay set up.
    void Setup();
    void Shutdown();

    Engine::Task<BundleAssetDifferenceAggregate>
    FetchAssetBundleUpdateDifference(Engine::CancellationToken cancellationToken = {});
    // Empty when the difference's source is not one of the agent's (logged by the store).
    std::optional<Engine::Observable<AssetBundleUpdateProgress>>
    UpdateBundle(const BundleAssetDifference& diff);
    Engine::Observable<AssetBundleUpdateProgress>
    UpdateBundle(const BundleAssetDifferenceAggregate& differenceAggregate);
    // Releases every bundle resource, shuts the downloaded sources down and deletes their
    // folders; call Setup() afterwards.
    void DeleteLocalAssetBundle();

    ObjectPtr LoadAsset(const std::string& path, Engine::TypeId type);
    Engine::Task<ObjectPtr> LoadAssetAsync(std::string path, Engine::TypeId type);
    ObjectPtr LoadSceneAsset(const std::string& path, const std::string& sceneName, Engine::TypeId type);
    Engine::Task<ObjectPtr> LoadSceneAssetAsync(std::string path, std::string sceneName, Engine::TypeId type);
    std::vector<ObjectPtr> LoadAssets(const std::string& path, Engine::TypeId type);
    Engine::Task<std::vector<ObjectPtr>> LoadAssetsAsync(std::string path, Engine::TypeId type);
    std::vector<ObjectPtr> LoadSceneAssets(const std::string& path, const std::string& sceneName,
                                           Engine::TypeId type);
    Engine::Task<std::vector<ObjectPtr>> LoadSceneAssetsAsync(std::string path, std::string sceneName,
                                                              Engine::TypeId type);
    template <typename T> std::shared_ptr<T> LoadAsset(const std::string& path)
    {
        return std::dynamic_pointer_cast<T>(LoadAsset(path, Engine::TypeId::Of<T>()));
    }
    template <typename T>
    std::shared_ptr<T> LoadSceneAsset(const std::string& path, const std::string& sceneName)
    {
        return std::dynamic_pointer_cast<T>(LoadSceneAsset(path, sceneName, Engine::TypeId::Of<T>()));
    }

    void LoadBundleScene(const std::string& sceneName, const std::string& bindSceneName = {});
    Engine::Task<void> LoadBundleSceneAsync(std::string sceneName, std::string bindSceneName = {});
    void UnLoadResource(const std::string& path);
    void UnLoadAllResource();

    ResourceProvider& Provider() { return *_resourceProvider; }
    const std::vector<std::shared_ptr<ICryptableBundle>>& StreamingBundles() const
    {
        return _streamingBundles;
    }
    const std::vector<std::shared_ptr<ICryptableBundle>>& RemoteBundles() const { return _remoteBundles; }
    bool IsSimulation() const { return _isSimulation; }

private:
    void ReleaseForUpdate(const BundleAssetDifference& diff);

    std::vector<std::shared_ptr<IBundleAsset>> _builtInBundles;
    std::vector<std::shared_ptr<ICryptableBundle>> _streamingBundles;
    std::vector<std::shared_ptr<ICryptableBundle>> _remoteBundles;
    std::unique_ptr<IBundleStore> _bundleStore;
    std::unique_ptr<ResourceProvider> _resourceProvider;
    bool _isSimulation;
};

} // namespace Courier
