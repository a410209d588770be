#include "delivery/Provider/ResourceProvider.h"

#include "delivery/CourierException.h"
#include "delivery/Log/LoggerInstance.h"
#include "delivery/Provider/ProvideBuildInAsset.h"
#include "delivery/Provider/ProvideBundleAsset.h"
#include "delivery/Provider/ProvideScene.h"
#include "delivery/Utility/PathUtility.h"

#include "engine/Assets/Resources.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Tasks/Waits.h"
#include "engine/Scenes/SceneManager.h"

#include <fmt/format.h>

namespace Courier
{

namespace
{
std::string JoinScenes(const std::vector<std::string>& names)
{
    std::string joined;
    for (const auto& name : names)
    {
        joined += joined.empty() ? name : "/" + name;
    }
    return joined;
}

void Bind(ProvideResource& record, const std::string& sceneName)
{
    if (!record.IsUseScene(sceneName))
    {
        record.AddBindScene(sceneName);
    }
}
} // namespace

ResourceProvider::ResourceProvider(bool isSimulation,
                                   std::vector<std::shared_ptr<IBundleAsset>> builtInBundles,
                                   std::vector<std::shared_ptr<ICryptableBundle>> cryptableBundles)
    : _isSimulation(isSimulation), _builtInBundles(std::move(builtInBundles)),
      _cryptableBundles(std::move(cryptableBundles))
{
    _allBundles = _builtInBundles;
    _allBundles.insert(_allBundles.end(), _cryptableBundles.begin(), _cryptableBundles.end());
}

ResourceProvider::~ResourceProvider()
{
    _sceneUnloaded.Dispose();
    AbandonWaitingLoads();
}

void ResourceProvider::Setup()
{
    if (_isSetup)
    {
        return;
    }
    _sceneUnloaded =
        Engine::SceneManager::AddSceneUnloaded([this](Engine::Scene scene) { OnUnloadScene(scene); });
    _isSetup = true;
}

void ResourceProvider::Shutdown()
{
    _sceneUnloaded.Dispose();
    _isSetup = false;
    AbandonWaitingLoads();
    UnLoadAllResource();
}

ResourceProvider::WaitState ResourceProvider::BeginWait(const std::string& sceneName)
{
    auto state = std::make_shared<WaitEnd>(WaitEnd::Waiting);
    _waitingLoads.emplace(sceneName, state);
    return state;
}

bool ResourceProvider::EndWait(const std::string& sceneName, const WaitState& state)
{
    // This load leaves the list (an unload took it already), with any left by loads that were
    // destroyed while they waited.
    auto [first, last] = _waitingLoads.equal_range(sceneName);
    for (auto it = first; it != last;)
    {
        auto waiting = it->second.lock();
        it = !waiting || waiting == state ? _waitingLoads.erase(it) : std::next(it);
    }
    return *state == WaitEnd::Waiting;
}

void ResourceProvider::AbandonWaitingLoads()
{
    for (const auto& [sceneName, waiting] : _waitingLoads)
    {
        if (auto state = waiting.lock())
        {
            *state = WaitEnd::ProviderGone;
        }
    }
    _waitingLoads.clear();
}

void ResourceProvider::Discard(ProvideResource& record, bool heldElsewhere)
{
    if (!record.IsBuildIn() || !heldElsewhere)
    {
        record.UnLoad();
    }
}

void ResourceProvider::Record(const RecordKey& key, std::shared_ptr<ProvideResource> record)
{
    if (!_useSceneResources.emplace(key, std::move(record)).second)
    {
        throw CourierException("An item with the same key has already been added. Key: " + key.path);
    }
}

ResourceProvider::ObjectPtr ResourceProvider::CachedAsset(const RecordKey& key, const std::string& sceneName)
{
    auto found = _useSceneResources.find(key);
    if (found == _useSceneResources.end())
    {
        return nullptr;
    }
    LoggerInstance::Info("load asset cache path:" + key.path);
    Bind(*found->second, sceneName);
    auto* asset = dynamic_cast<AssetRecord*>(found->second.get());
    return asset ? asset->Content() : nullptr;
}

std::shared_ptr<ICryptableBundle> ResourceProvider::FindCryptable(const std::string& path) const
{
    for (const auto& bundle : _cryptableBundles)
    {
        if (bundle->HasAsset(path))
        {
            return bundle;
        }
    }
    return nullptr;
}

ResourceProvider::ObjectPtr
ResourceProvider::LoadBuiltIn(const RecordKey& key, const std::string& sceneName,
                              const std::vector<std::shared_ptr<IBundleAsset>>& sources, bool logTries)
{
    for (const auto& source : sources)
    {
        auto builtInPath = PathUtility::CombineAssetPath(source->RootAlias(), key.path);
        auto asset = Engine::Resources::Load(builtInPath, key.type);
        if (logTries)
        {
            LoggerInstance::Info(
                fmt::format("finding. builtInPath : {0} , isHit:{1}", builtInPath, asset ? "True" : "False"));
        }
        if (asset)
        {
            Record(key, std::make_shared<ProvideBuildInAsset<Engine::Object>>(sceneName, key.path, asset));
            return asset;
        }
    }
    return nullptr;
}

std::shared_ptr<ResourceProvider::AssetRecord>
ResourceProvider::MakeBundleRecord(const std::string& path, const std::string& sceneName,
                                   const std::shared_ptr<ICryptableBundle>& bundle, ObjectPtr asset)
{
    if (!asset)
    {
        LoggerInstance::Error(fmt::format("asset not found path {0}", path));
        // The load took bundle references for an object the bundle does not hold: give them back.
        bundle->UnLoadAsset(path);
        return nullptr;
    }
    return std::make_shared<ProvideBundleAsset<Engine::Object>>(sceneName, path, std::move(asset), bundle);
}

ResourceProvider::ObjectPtr ResourceProvider::LoadAsset(const std::string& path, const std::string& sceneName,
                                                        Engine::TypeId type)
{
    const RecordKey key{path, type};
    if (_useSceneResources.contains(key))
    {
        return CachedAsset(key, sceneName);
    }
    if (_isSimulation)
    {
        LoggerInstance::Info("Simulation load build in asset path:" + path);
        auto asset = LoadBuiltIn(key, sceneName, _allBundles, false);
        if (!asset)
        {
            LoggerInstance::Error("asset not found in simulation. path : " + path);
        }
        return asset;
    }
    if (auto bundle = FindCryptable(path))
    {
        LoggerInstance::Info("load bundle in asset bundle :" + bundle->RootAlias() + ", path:" + path);
        auto record = MakeBundleRecord(path, sceneName, bundle, bundle->LoadAsset(path, type));
        if (!record)
        {
            return nullptr;
        }
        Record(key, record);
        return record->Content();
    }
    LoggerInstance::Info("load build in asset path:" + path);
    auto asset = LoadBuiltIn(key, sceneName, _builtInBundles, true);
    if (!asset)
    {
        LoggerInstance::Error("asset not found in builtIn. path : " + path);
    }
    return asset;
}

ResourceProvider::ObjectPtr ResourceProvider::SettleAsset(const RecordKey& key, const std::string& sceneName,
                                                          const WaitState& state,
                                                          std::shared_ptr<AssetRecord> record)
{
    const bool sceneLoaded = EndWait(sceneName, state);
    const bool recordedMeanwhile = _useSceneResources.contains(key);
    if (!sceneLoaded || recordedMeanwhile)
    {
        if (record)
        {
            Discard(*record, recordedMeanwhile);
        }
        return sceneLoaded ? CachedAsset(key, sceneName) : nullptr;
    }
    if (!record)
    {
        return nullptr;
    }
    Record(key, record);
    return record->Content();
}

Engine::Task<ResourceProvider::ObjectPtr>
ResourceProvider::LoadAssetAsync(std::string path, std::string sceneName, Engine::TypeId type)
{
    const RecordKey key{path, type};
    if (_useSceneResources.contains(key))
    {
        co_return CachedAsset(key, sceneName);
    }
    if (!_isSimulation)
    {
        if (auto bundle = FindCryptable(path))
        {
            LoggerInstance::Info("load bundle in asset bundle :" + bundle->RootAlias() + ", path:" + path);
            const auto state = BeginWait(sceneName);
            auto asset = co_await bundle->LoadAssetAsync(path, type);
            if (*state == WaitEnd::ProviderGone)
            {
                // The provider may be gone: only the bundle, held here, is touched.
                bundle->UnLoadAsset(path);
                co_return nullptr;
            }
            co_return SettleAsset(key, sceneName, state, MakeBundleRecord(path, sceneName, bundle, asset));
        }
    }
    LoggerInstance::Info(
        (_isSimulation ? "Simulation load build in asset path:" : "load build in asset path:") + path);
    // Copied: a shut-down provider may be gone when the load resumes.
    const auto sources = _isSimulation ? _allBundles : _builtInBundles;
    for (const auto& source : sources)
    {
        auto builtInPath = PathUtility::CombineAssetPath(source->RootAlias(), path);
        const auto state = BeginWait(sceneName);
        auto asset = co_await Engine::Resources::LoadAsync(builtInPath, type);
        if (*state == WaitEnd::ProviderGone)
        {
            co_return nullptr;
        }
        if (asset)
        {
            co_return SettleAsset(key, sceneName, state,
                                  std::make_shared<ProvideBuildInAsset<Engine::Object>>(sceneName, path, asset));
        }
        if (!EndWait(sceneName, state))
        {
            co_return nullptr;
        }
    }
    LoggerInstance::Error(
        (_isSimulation ? "asset not found in simulation. path : " : "asset not found in builtIn. path : ") +
        path);
    co_return nullptr;
}

std::vector<ResourceProvider::ObjectPtr> ResourceProvider::CachedArray(const RecordKey& key,
                                                                       const std::string& sceneName)
{
    auto found = _useSceneArrayResources.find(key);
    if (found == _useSceneArrayResources.end())
    {
        return {};
    }
    LoggerInstance::Info("load asset cache path:" + key.path);
    std::vector<ObjectPtr> contents;
    for (const auto& element : found->second)
    {
        Bind(*element, sceneName);
        contents.push_back(element->Content());
    }
    return contents;
}

ResourceProvider::ArrayRecord ResourceProvider::MakeArrayRecord(const std::string& path,
                                                                const std::string& sceneName,
                                                                const std::vector<ObjectPtr>& assets,
                                                                const std::shared_ptr<ICryptableBundle>& bundle)
{
    ArrayRecord record;
    for (std::size_t i = 0; i < assets.size(); ++i)
    {
        if (!bundle)
        {
            record.push_back(
                std::make_shared<ProvideBuildInAsset<Engine::Object>>(sceneName, path, assets[i]));
        }
        else if (i == 0)
        {
            // One load took one set of bundle references: the first element gives it back.
            record.push_back(
                std::make_shared<ProvideBundleAsset<Engine::Object>>(sceneName, path, assets[i], bundle));
        }
        else
        {
            record.push_back(std::make_shared<AssetRecord>(sceneName, path, assets[i], bundle->RootAlias()));
        }
    }
    return record;
}

std::vector<ResourceProvider::ObjectPtr>
ResourceProvider::LoadBuiltInArray(const RecordKey& key, const std::string& sceneName,
                                   const std::vector<std::shared_ptr<IBundleAsset>>& sources)
{
    for (const auto& source : sources)
    {
        auto assets =
            Engine::Resources::LoadAll(PathUtility::CombineAssetPath(source->RootAlias(), key.path), key.type);
        if (!assets.empty())
        {
            _useSceneArrayResources.emplace(key, MakeArrayRecord(key.path, sceneName, assets, nullptr));
            return assets;
        }
    }
    return {};
}

std::vector<ResourceProvider::ObjectPtr> ResourceProvider::LoadAssetArray(const std::string& path,
                                                                          const std::string& bindSceneName,
                                                                          Engine::TypeId type)
{
    const RecordKey key{path, type};
    if (_useSceneArrayResources.contains(key))
    {
        return CachedArray(key, bindSceneName);
    }
    if (_isSimulation)
    {
        LoggerInstance::Info("Simulation load build in asset path:" + path);
        auto assets = LoadBuiltInArray(key, bindSceneName, _allBundles);
        if (assets.empty())
        {
            LoggerInstance::Error("asset not found in simulation. path : " + path);
        }
        return assets;
    }
    if (auto bundle = FindCryptable(path))
    {
        LoggerInstance::Info("load bundle in asset path:" + path);
        auto assets = bundle->LoadAssets(path, type);
        if (assets.empty())
        {
            LoggerInstance::Error(fmt::format("asset not found path {0}", path));
            bundle->UnLoadAsset(path);
            return assets;
        }
        _useSceneArrayResources.emplace(key, MakeArrayRecord(path, bindSceneName, assets, bundle));
        return assets;
    }
    LoggerInstance::Info("load build in asset path:" + path);
    auto assets = LoadBuiltInArray(key, bindSceneName, _builtInBundles);
    if (assets.empty())
    {
        LoggerInstance::Error("asset not found in BuiltIn. path : " + path);
    }
    return assets;
}

std::vector<ResourceProvider::ObjectPtr> ResourceProvider::SettleArray(const RecordKey& key,
                                                                       const std::string& sceneName,
                                                                       const WaitState& state, ArrayRecord records)
{
    const bool sceneLoaded = EndWait(sceneName, state);
    const bool recordedMeanwhile = _useSceneArrayResources.contains(key);
    if (!sceneLoaded || recordedMeanwhile)
    {
        for (const auto& record : records)
        {
            Discard(*record, recordedMeanwhile);
        }
        return sceneLoaded ? CachedArray(key, sceneName) : std::vector<ObjectPtr>();
    }
    std::vector<ObjectPtr> contents;
    for (const auto& record : records)
    {
        contents.push_back(record->Content());
    }
    _useSceneArrayResources.emplace(key, std::move(records));
    return contents;
}

Engine::Task<std::vector<ResourceProvider::ObjectPtr>>
ResourceProvider::LoadAssetArrayAsync(std::string path, std::string bindSceneName, Engine::TypeId type)
{
    const RecordKey key{path, type};
    if (_useSceneArrayResources.contains(key))
    {
        co_return CachedArray(key, bindSceneName);
    }
    if (!_isSimulation)
    {
        if (auto bundle = FindCryptable(path))
        {
            LoggerInstance::Info("load bundle in asset path:" + path);
            const auto state = BeginWait(bindSceneName);
            auto assets = co_await bundle->LoadAssetsAsync(path, type);
            if (assets.empty() || *state == WaitEnd::ProviderGone)
            {
                if (assets.empty())
                {
                    LoggerInstance::Error(fmt::format("asset not found path {0}", path));
                }
                bundle->UnLoadAsset(path);
                if (*state != WaitEnd::ProviderGone)
                {
                    EndWait(bindSceneName, state);
                }
                co_return std::vector<ObjectPtr>();
            }
            co_return SettleArray(key, bindSceneName, state, MakeArrayRecord(path, bindSceneName, assets, bundle));
        }
    }
    // Built-in folders are read at once: the engine loads a folder in one call.
    const auto state = BeginWait(bindSceneName);
    co_await Engine::NextFrame();
    if (*state == WaitEnd::ProviderGone || !EndWait(bindSceneName, state))
    {
        co_return std::vector<ObjectPtr>();
    }
    co_return LoadAssetArray(path, bindSceneName, type);
}

void ResourceProvider::LoadBundleScene(const std::string& path, const std::string& bindSceneName)
{
    if (_isSimulation)
    {
        return;
    }
    const RecordKey key{path, Engine::TypeId::Of<ProvideScene>()};
    if (_useSceneResources.contains(key))
    {
        LoggerInstance::Info("use cache scene : " + path);
        return;
    }
    auto bundle = FindCryptable(path);
    if (!bundle)
    {
        LoggerInstance::Error("provider not found is bundle sceneName :" + path);
        return;
    }
    bundle->LoadSceneAsset(path);
    Record(key, std::make_shared<ProvideScene>(bindSceneName, path, bundle));
}

Engine::Task<void> ResourceProvider::LoadBundleSceneAsync(std::string path, std::string bindSceneName)
{
    if (_isSimulation)
    {
        co_return;
    }
    const RecordKey key{path, Engine::TypeId::Of<ProvideScene>()};
    if (_useSceneResources.contains(key))
    {
        LoggerInstance::Info("use cache scene : " + path);
        co_return;
    }
    auto bundle = FindCryptable(path);
    if (!bundle)
    {
        LoggerInstance::Error("provider not found is bundle sceneName :" + path);
        co_return;
    }
    const auto state = BeginWait(bindSceneName);
    co_await bundle->LoadSceneAssetAsync(path);
    ProvideScene record(bindSceneName, path, bundle);
    if (*state == WaitEnd::ProviderGone || !EndWait(bindSceneName, state) || _useSceneResources.contains(key))
    {
        record.UnLoad();
        co_return;
    }
    Record(key, std::make_shared<ProvideScene>(std::move(record)));
}

void ResourceProvider::DropUnusedArrays()
{
    std::erase_if(_useSceneArrayResources,
                  [](const auto& entry)
                  {
                      for (const auto& element : entry.second)
                      {
                          if (element->IsUseAnyScene())
                          {
                              return false;
                          }
                      }
                      return true;
                  });
}

void ResourceProvider::OnUnloadScene(const Engine::Scene& scene)
{
    const auto& name = scene.Name();
    auto [firstWaiting, lastWaiting] = _waitingLoads.equal_range(name);
    for (auto it = firstWaiting; it != lastWaiting; ++it)
    {
        if (auto state = it->second.lock())
        {
            *state = WaitEnd::SceneUnloaded;
        }
    }
    _waitingLoads.erase(firstWaiting, lastWaiting);
    std::vector<std::shared_ptr<ProvideResource>> released;
    for (auto it = _useSceneResources.begin(); it != _useSceneResources.end();)
    {
        auto& record = *it->second;
        if (!record.IsUseScene(name))
        {
            ++it;
            continue;
        }
        record.RemoveBindScene(name);
        if (record.IsUseAnyScene())
        {
            ++it;
            continue;
        }
        LoggerInstance::Info(" unload in scene : " + name + " , assets : " + record.Path());
        released.push_back(it->second);
        it = _useSceneResources.erase(it);
    }
    for (const auto& record : released)
    {
        record->UnLoad();
    }
    for (auto& [key, elements] : _useSceneArrayResources)
    {
        for (auto& element : elements)
        {
            if (element->IsUseScene(name))
            {
                element->RemoveBindScene(name);
                if (!element->IsUseAnyScene())
                {
                    LoggerInstance::Info("unload in scene : " + name + " , assets : " + key.path);
                    element->UnLoad();
                }
            }
        }
    }
    DropUnusedArrays();
}

void ResourceProvider::UnLoadResource(const std::string& path)
{
    auto release = [&path](ProvideResource& record)
    {
        record.RemoveBindScene("");
        if (record.IsUseAnyScene())
        {
            LoggerInstance::Info("cancel UnLoadResource because assets:" + path + " use scene in " +
                                 JoinScenes(record.BindSceneNames()));
            return false;
        }
        LoggerInstance::Info("UnLoadResource assets:" + path);
        record.UnLoad();
        return true;
    };
    auto [firstSingle, lastSingle] = _useSceneResources.equal_range(path);
    for (auto it = firstSingle; it != lastSingle;)
    {
        auto record = it->second;
        it = release(*record) ? _useSceneResources.erase(it) : std::next(it);
    }
    auto [firstArray, lastArray] = _useSceneArrayResources.equal_range(path);
    for (auto it = firstArray; it != lastArray; ++it)
    {
        for (auto& element : it->second)
        {
            release(*element);
        }
    }
    DropUnusedArrays();
}

void ResourceProvider::UnLoadAllResource()
{
    auto singles = std::move(_useSceneResources);
    _useSceneResources.clear();
    for (auto& [path, record] : singles)
    {
        record->UnLoad();
    }
    auto arrays = std::move(_useSceneArrayResources);
    _useSceneArrayResources.clear();
    for (auto& [path, elements] : arrays)
    {
        for (auto& element : elements)
        {
            element->UnLoad();
        }
    }
    if (Engine::FrameLoop::HasCurrent())
    {
        Engine::Resources::UnloadUnusedAssets();
    }
}

void ResourceProvider::ReleaseBundleRecords(const std::string* rootAlias)
{
    auto matches = [rootAlias](const ProvideResource& record)
    { return !record.IsBuildIn() && (!rootAlias || record.RootAlias() == *rootAlias); };
    std::vector<std::shared_ptr<ProvideResource>> released;
    for (auto it = _useSceneResources.begin(); it != _useSceneResources.end();)
    {
        if (matches(*it->second))
        {
            released.push_back(it->second);
            it = _useSceneResources.erase(it);
        }
        else
        {
            ++it;
        }
    }
    for (auto it = _useSceneArrayResources.begin(); it != _useSceneArrayResources.end();)
    {
        bool anyBuiltIn = false;
        bool anyMatch = false;
        for (const auto& element : it->second)
        {
            anyBuiltIn = anyBuiltIn || element->IsBuildIn();
            anyMatch = anyMatch || matches(*element);
        }
        if (!anyBuiltIn && anyMatch)
        {
            released.insert(released.end(), it->second.begin(), it->second.end());
            it = _useSceneArrayResources.erase(it);
        }
        else
        {
            ++it;
        }
    }
    for (const auto& record : released)
    {
        record->UnLoad();
    }
    if (Engine::FrameLoop::HasCurrent())
    {
        Engine::Resources::UnloadUnusedAssets();
    }
}

void ResourceProvider::UnLoadAssetBundleResource(const std::string& rootAlias)
{
    ReleaseBundleRecords(&rootAlias);
}

void ResourceProvider::UnLoadAssetBundleResource()
{
    ReleaseBundleRecords(nullptr);
}

std::shared_ptr<const ProvideResource> ResourceProvider::FindResource(const std::string& path) const
{
    auto found = _useSceneResources.lower_bound(path);
    return found == _useSceneResources.end() || found->first.path != path ? nullptr : found->second;
}

std::shared_ptr<const ProvideResource> ResourceProvider::FindResource(const std::string& path,
                                                                      Engine::TypeId type) const
{
    auto found = _useSceneResources.find(RecordKey{path, type});
    return found == _useSceneResources.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<const ResourceProvider::AssetRecord>>
ResourceProvider::FindArrayResource(const std::string& path) const
{
    auto found = _useSceneArrayResources.lower_bound(path);
    if (found == _useSceneArrayResources.end() || found->first.path != path)
    {
        return {};
    }
    return {found->second.begin(), found->second.end()};
}

} // namespace Courier
