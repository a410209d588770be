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
    UnLoadAllResource();
}

void ResourceProvider::Record(const std::string& path, std::shared_ptr<ProvideResource> record)
{
    if (!_useSceneResources.emplace(path, std::move(record)).second)
    {
        throw CourierException("An item with the same key has already been added. Key: " + path);
    }
}

ResourceProvider::ObjectPtr ResourceProvider::CachedAsset(const std::string& path,
                                                          const std::string& sceneName)
{
    auto found = _useSceneResources.find(path);
    if (found == _useSceneResources.end())
    {
        return nullptr;
    }
    LoggerInstance::Info("load asset cache path:" + path);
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
ResourceProvider::LoadBuiltIn(const std::string& path, const std::string& sceneName, Engine::TypeId type,
                              const std::vector<std::shared_ptr<IBundleAsset>>& sources, bool logTries)
{
    for (const auto& source : sources)
    {
        auto builtInPath = PathUtility::CombineAssetPath(source->RootAlias(), path);
        auto asset = Engine::Resources::Load(builtInPath, type);
        if (logTries)
        {
            LoggerInstance::Info(
                fmt::format("finding. builtInPath : {0} , isHit:{1}", builtInPath, asset ? "True" : "False"));
        }
        if (asset)
        {
            Record(path, std::make_shared<ProvideBuildInAsset<Engine::Object>>(sceneName, path, asset));
            return asset;
        }
    }
    return nullptr;
}

ResourceProvider::ObjectPtr
ResourceProvider::RecordBundleAsset(const std::string& path, const std::string& sceneName,
                                    const std::shared_ptr<ICryptableBundle>& bundle, ObjectPtr asset)
{
    if (!asset)
    {
        LoggerInstance::Error(fmt::format("asset not found path {0}", path));
        // The load took bundle references for an object the bundle does not hold: give them back.
        bundle->UnLoadAsset(path);
        return nullptr;
    }
    Record(path, std::make_shared<ProvideBundleAsset<Engine::Object>>(sceneName, path, asset, bundle));
    return asset;
}

ResourceProvider::ObjectPtr ResourceProvider::LoadAsset(const std::string& path, const std::string& sceneName,
                                                        Engine::TypeId type)
{
    if (auto cached = CachedAsset(path, sceneName); cached || _useSceneResources.contains(path))
    {
        return cached;
    }
    if (_isSimulation)
    {
        LoggerInstance::Info("Simulation load build in asset path:" + path);
        auto asset = LoadBuiltIn(path, sceneName, type, _allBundles, false);
        if (!asset)
        {
            LoggerInstance::Error("asset not found in simulation. path : " + path);
        }
        return asset;
    }
    if (auto bundle = FindCryptable(path))
    {
        LoggerInstance::Info("load bundle in asset bundle :" + bundle->RootAlias() + ", path:" + path);
        return RecordBundleAsset(path, sceneName, bundle, bundle->LoadAsset(path, type));
    }
    LoggerInstance::Info("load build in asset path:" + path);
    auto asset = LoadBuiltIn(path, sceneName, type, _builtInBundles, true);
    if (!asset)
    {
        LoggerInstance::Error("asset not found in builtIn. path : " + path);
    }
    return asset;
}

Engine::Task<ResourceProvider::ObjectPtr>
ResourceProvider::LoadAssetAsync(std::string path, std::string sceneName, Engine::TypeId type)
{
    if (auto cached = CachedAsset(path, sceneName); cached || _useSceneResources.contains(path))
    {
        co_return cached;
    }
    if (!_isSimulation)
    {
        if (auto bundle = FindCryptable(path))
        {
            LoggerInstance::Info("load bundle in asset bundle :" + bundle->RootAlias() + ", path:" + path);
            auto asset = co_await bundle->LoadAssetAsync(path, type);
            co_return RecordBundleAsset(path, sceneName, bundle, std::move(asset));
        }
    }
    LoggerInstance::Info(
        (_isSimulation ? "Simulation load build in asset path:" : "load build in asset path:") + path);
    const auto& sources = _isSimulation ? _allBundles : _builtInBundles;
    for (const auto& source : sources)
    {
        auto builtInPath = PathUtility::CombineAssetPath(source->RootAlias(), path);
        if (auto asset = co_await Engine::Resources::LoadAsync(builtInPath, type))
        {
            Record(path, std::make_shared<ProvideBuildInAsset<Engine::Object>>(sceneName, path, asset));
            co_return asset;
        }
    }
    LoggerInstance::Error(
        (_isSimulation ? "asset not found in simulation. path : " : "asset not found in builtIn. path : ") +
        path);
    co_return nullptr;
}

std::vector<ResourceProvider::ObjectPtr> ResourceProvider::CachedArray(const std::string& path,
                                                                       const std::string& sceneName)
{
    auto found = _useSceneArrayResources.find(path);
    if (found == _useSceneArrayResources.end())
    {
        return {};
    }
    LoggerInstance::Info("load asset cache path:" + path);
    std::vector<ObjectPtr> contents;
    for (const auto& element : found->second)
    {
        Bind(*element, sceneName);
        contents.push_back(element->Content());
    }
    return contents;
}

std::vector<ResourceProvider::ObjectPtr>
ResourceProvider::RecordArray(const std::string& path, const std::string& sceneName,
                              std::vector<ObjectPtr> assets, const std::shared_ptr<ICryptableBundle>& bundle)
{
    if (assets.empty())
    {
        return assets;
    }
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
    if (!_useSceneArrayResources.emplace(path, std::move(record)).second)
    {
        throw CourierException("An item with the same key has already been added. Key: " + path);
    }
    return assets;
}

std::vector<ResourceProvider::ObjectPtr>
ResourceProvider::LoadBuiltInArray(const std::string& path, const std::string& sceneName, Engine::TypeId type,
                                   const std::vector<std::shared_ptr<IBundleAsset>>& sources)
{
    for (const auto& source : sources)
    {
        auto assets =
            Engine::Resources::LoadAll(PathUtility::CombineAssetPath(source->RootAlias(), path), type);
        if (!assets.empty())
        {
            return RecordArray(path, sceneName, std::move(assets), nullptr);
        }
    }
    return {};
}

std::vector<ResourceProvider::ObjectPtr> ResourceProvider::LoadAssetArray(const std::string& path,
                                                                          const std::string& bindSceneName,
                                                                          Engine::TypeId type)
{
    if (_useSceneArrayResources.contains(path))
    {
        return CachedArray(path, bindSceneName);
    }
    if (_isSimulation)
    {
        LoggerInstance::Info("Simulation load build in asset path:" + path);
        auto assets = LoadBuiltInArray(path, bindSceneName, type, _allBundles);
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
        return RecordArray(path, bindSceneName, std::move(assets), bundle);
    }
    LoggerInstance::Info("load build in asset path:" + path);
    auto assets = LoadBuiltInArray(path, bindSceneName, type, _builtInBundles);
    if (assets.empty())
    {
        LoggerInstance::Error("asset not found in BuiltIn. path : " + path);
    }
    return assets;
}

Engine::Task<std::vector<ResourceProvider::ObjectPtr>>
ResourceProvider::LoadAssetArrayAsync(std::string path, std::string bindSceneName, Engine::TypeId type)
{
    if (_useSceneArrayResources.contains(path))
    {
        co_return CachedArray(path, bindSceneName);
    }
    if (!_isSimulation)
    {
        if (auto bundle = FindCryptable(path))
        {
            LoggerInstance::Info("load bundle in asset path:" + path);
            auto assets = co_await bundle->LoadAssetsAsync(path, type);
            if (assets.empty())
            {
                LoggerInstance::Error(fmt::format("asset not found path {0}", path));
                bundle->UnLoadAsset(path);
                co_return assets;
            }
            co_return RecordArray(path, bindSceneName, std::move(assets), bundle);
        }
    }
    // Built-in folders are read at once: the engine loads a folder in one call.
    co_await Engine::NextFrame();
    co_return LoadAssetArray(path, bindSceneName, type);
}

void ResourceProvider::LoadBundleScene(const std::string& path, const std::string& bindSceneName)
{
    if (_isSimulation)
    {
        return;
    }
    if (_useSceneResources.contains(path))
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
    Record(path, std::make_shared<ProvideScene>(bindSceneName, path, bundle));
}

Engine::Task<void> ResourceProvider::LoadBundleSceneAsync(std::string path, std::string bindSceneName)
{
    if (_isSimulation)
    {
        co_return;
    }
    if (_useSceneResources.contains(path))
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
    co_await bundle->LoadSceneAssetAsync(path);
    Record(path, std::make_shared<ProvideScene>(bindSceneName, path, bundle));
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
    std::vector<std::string> released;
    for (auto& [path, record] : _useSceneResources)
    {
        if (record->IsUseScene(name))
        {
            record->RemoveBindScene(name);
            if (!record->IsUseAnyScene())
            {
                released.push_back(path);
            }
        }
    }
    for (const auto& path : released)
    {
        LoggerInstance::Info(" unload in scene : " + name + " , assets : " + path);
        auto record = _useSceneResources.at(path);
        _useSceneResources.erase(path);
        record->UnLoad();
    }
    for (auto& [path, elements] : _useSceneArrayResources)
    {
        for (auto& element : elements)
        {
            if (element->IsUseScene(name))
            {
                element->RemoveBindScene(name);
                if (!element->IsUseAnyScene())
                {
                    LoggerInstance::Info("unload in scene : " + name + " , assets : " + path);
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
    if (auto found = _useSceneResources.find(path); found != _useSceneResources.end())
    {
        auto record = found->second;
        if (release(*record))
        {
            _useSceneResources.erase(path);
        }
    }
    if (auto found = _useSceneArrayResources.find(path); found != _useSceneArrayResources.end())
    {
        for (auto& element : found->second)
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
    auto found = _useSceneResources.find(path);
    return found == _useSceneResources.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<const ResourceProvider::AssetRecord>>
ResourceProvider::FindArrayResource(const std::string& path) const
{
    auto found = _useSceneArrayResources.find(path);
    if (found == _useSceneArrayResources.end())
    {
        return {};
    }
    return {found->second.begin(), found->second.end()};
}

} // namespace Courier
