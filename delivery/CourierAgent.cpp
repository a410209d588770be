#include "delivery/CourierAgent.h"

#include "delivery/Context/IBuiltInContext.h"
#include "delivery/Log/LoggerInstance.h"

#include <fmt/format.h>

namespace Courier
{

CourierAgent::CourierAgent(const std::vector<std::shared_ptr<IBundleAssetContext>>& contexts,
                           bool isSimulation, std::shared_ptr<Engine::ILogger> logger)
    : _isSimulation(isSimulation)
{
    LoggerInstance::Instance().Setup(std::move(logger));
    std::vector<std::shared_ptr<IUpdatableBundle>> updatable;
    for (const auto& context : contexts)
    {
        if (auto streaming = std::dynamic_pointer_cast<IStreamingBundleContext>(context))
        {
            _streamingBundles.push_back(std::make_shared<StreamingBundle>(streaming));
        }
        if (auto remote = std::dynamic_pointer_cast<IRemoteBundleContext>(context))
        {
            auto bundle = std::make_shared<RemoteBundle>(remote);
            _remoteBundles.push_back(bundle);
            updatable.push_back(bundle);
        }
        if (std::dynamic_pointer_cast<IBuiltInContext>(context) &&
            !std::dynamic_pointer_cast<IStreamingBundleContext>(context) &&
            !std::dynamic_pointer_cast<IRemoteBundleContext>(context))
        {
            _builtInBundles.push_back(std::make_shared<BuiltInBundle>(context));
        }
    }
    _bundleStore = std::make_unique<BundleStore>(std::move(updatable));
    auto cryptable = _streamingBundles;
    cryptable.insert(cryptable.end(), _remoteBundles.begin(), _remoteBundles.end());
    _resourceProvider =
        std::make_unique<ResourceProvider>(isSimulation, _builtInBundles, std::move(cryptable));
    LoggerInstance::Info(fmt::format("Courier setup. isSimulation : {0}", isSimulation ? "True" : "False"));
}

CourierAgent::~CourierAgent()
{
    try
    {
        Shutdown();
    }
    catch (const std::exception& e)
    {
        LoggerInstance::Error(std::string("Courier Shutdown failed: ") + e.what());
    }
}

void CourierAgent::Setup()
{
    _resourceProvider->Setup();
    if (!_isSimulation)
    {
        for (const auto& bundle : _streamingBundles)
        {
            bundle->Setup();
        }
        for (const auto& bundle : _remoteBundles)
        {
            bundle->Setup();
        }
    }
    LoggerInstance::Info("Courier Setuped");
}

void CourierAgent::Shutdown()
{
    _resourceProvider->Shutdown();
    if (!_isSimulation)
    {
        for (const auto& bundle : _streamingBundles)
        {
            bundle->Shutdown();
        }
        for (const auto& bundle : _remoteBundles)
        {
            bundle->Shutdown();
        }
    }
    LoggerInstance::Info("Courier Shutdown");
}

Engine::Task<BundleAssetDifferenceAggregate>
CourierAgent::FetchAssetBundleUpdateDifference(Engine::CancellationToken cancellationToken)
{
    if (_isSimulation)
    {
        co_return BundleAssetDifferenceAggregate();
    }
    co_return co_await _bundleStore->FetchUpdateDifference(cancellationToken);
}

void CourierAgent::ReleaseForUpdate(const BundleAssetDifference& diff)
{
    if (const auto& source = diff.SourceBundle())
    {
        _resourceProvider->UnLoadAssetBundleResource(source->RootAlias());
        source->ShutdownForUpdate();
    }
}

std::optional<Engine::Observable<AssetBundleUpdateProgress>>
CourierAgent::UpdateBundle(const BundleAssetDifference& diff)
{
    LoggerInstance::Info(fmt::format("UpdateAssetBundle. SourceBundle:{0} DifferenceSize:{1}",
                                     diff.SourceBundle() ? diff.SourceBundle()->RootAlias() : "",
                                     diff.DifferenceSize()));
    if (_isSimulation)
    {
        return Engine::Observable<AssetBundleUpdateProgress>::Return(AssetBundleUpdateProgress(0, 0));
    }
    ReleaseForUpdate(diff);
    return _bundleStore->UpdateStore(diff);
}

Engine::Observable<AssetBundleUpdateProgress>
CourierAgent::UpdateBundle(const BundleAssetDifferenceAggregate& differenceAggregate)
{
    std::string aliases;
    for (const auto& source : differenceAggregate.SourceBundles())
    {
        aliases += (aliases.empty() ? "" : " ") + (source ? source->RootAlias() : std::string());
    }
    LoggerInstance::Info("UpdateAssetBundle. SourceBundle:" + aliases +
                         fmt::format(" DifferenceSize:{0}", differenceAggregate.DifferenceSize()));
    if (_isSimulation)
    {
        return Engine::Observable<AssetBundleUpdateProgress>::Return(AssetBundleUpdateProgress(0, 0));
    }
    for (const auto& diff : differenceAggregate.Differences())
    {
        ReleaseForUpdate(diff);
    }
    return _bundleStore->UpdateStore(differenceAggregate);
}

void CourierAgent::DeleteLocalAssetBundle()
{
    _resourceProvider->UnLoadAssetBundleResource();
    for (const auto& bundle : _remoteBundles)
    {
        bundle->Shutdown();
    }
    _bundleStore->DeleteStoredCache();
}

CourierAgent::ObjectPtr CourierAgent::LoadAsset(const std::string& path, Engine::TypeId type)
{
    return _resourceProvider->LoadAsset(path, {}, type);
}

Engine::Task<CourierAgent::ObjectPtr> CourierAgent::LoadAssetAsync(std::string path, Engine::TypeId type)
{
    return _resourceProvider->LoadAssetAsync(std::move(path), {}, type);
}

CourierAgent::ObjectPtr CourierAgent::LoadSceneAsset(const std::string& path, const std::string& sceneName,
                                                     Engine::TypeId type)
{
    return _resourceProvider->LoadAsset(path, sceneName, type);
}

Engine::Task<CourierAgent::ObjectPtr>
CourierAgent::LoadSceneAssetAsync(std::string path, std::string sceneName, Engine::TypeId type)
{
    return _resourceProvider->LoadAssetAsync(std::move(path), std::move(sceneName), type);
}

std::vector<CourierAgent::ObjectPtr> CourierAgent::LoadAssets(const std::string& path, Engine::TypeId type)
{
    return _resourceProvider->LoadAssetArray(path, {}, type);
}

Engine::Task<std::vector<CourierAgent::ObjectPtr>> CourierAgent::LoadAssetsAsync(std::string path,
                                                                                 Engine::TypeId type)
{
    return _resourceProvider->LoadAssetArrayAsync(std::move(path), {}, type);
}

std::vector<CourierAgent::ObjectPtr>
CourierAgent::LoadSceneAssets(const std::string& path, const std::string& sceneName, Engine::TypeId type)
{
    return _resourceProvider->LoadAssetArray(path, sceneName, type);
}

Engine::Task<std::vector<CourierAgent::ObjectPtr>>
CourierAgent::LoadSceneAssetsAsync(std::string path, std::string sceneName, Engine::TypeId type)
{
    return _resourceProvider->LoadAssetArrayAsync(std::move(path), std::move(sceneName), type);
}

void CourierAgent::LoadBundleScene(const std::string& sceneName, const std::string& bindSceneName)
{
    _resourceProvider->LoadBundleScene(sceneName, bindSceneName);
}

Engine::Task<void> CourierAgent::LoadBundleSceneAsync(std::string sceneName, std::string bindSceneName)
{
    return _resourceProvider->LoadBundleSceneAsync(std::move(sceneName), std::move(bindSceneName));
}

void CourierAgent::UnLoadResource(const std::string& path)
{
    _resourceProvider->UnLoadResource(path);
}

void CourierAgent::UnLoadAllResource()
{
    _resourceProvider->UnLoadAllResource();
}

} // namespace Courier
