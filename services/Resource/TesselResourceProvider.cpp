#include "services/Resource/TesselResourceProvider.h"

#include "services/Resource/ResourceContexts.h"

#include "data/DataModel.h"
#include "data/VersionService.h"
#include "delivery/Log/FilterableLogger.h"

#include "shared/Utility/Locator.h"

#include "engine/Log/ProcessLogger.h"

namespace Tessel
{

TesselResourceProvider::TesselResourceProvider()
    : TesselResourceProvider(
          std::make_shared<ResourceVersion>(DataModel::VersionCacheInstance(),
                                            DataModel::PlayerCacheInstance(), VersionService::AppVersion()),
          false,
          std::make_shared<Courier::FilterableLogger>(
              std::make_shared<Engine::ProcessLogger>(),
              std::initializer_list<Engine::LogType>{Engine::LogType::Error, Engine::LogType::Exception}))
{
}

TesselResourceProvider::TesselResourceProvider(std::shared_ptr<ResourceVersion> version, bool isSimulation,
                                               std::shared_ptr<Engine::ILogger> logger)
    : _version(std::move(version)), _agent(std::make_unique<Courier::CourierAgent>(
                                        ResourceContexts::Create(_version), isSimulation, std::move(logger)))
{
}

std::shared_ptr<TesselResourceProvider> TesselResourceProvider::Launch()
{
    auto provider = std::make_shared<TesselResourceProvider>();
    provider->Setup();
    auto locator = Shared::Utility::Locator::Instance();
    locator->Register<Shared::Utility::Resource::Provider::IResourceProvider>(provider);
    locator->Register<TesselResourceProvider>(provider);
    return provider;
}

TesselResourceProvider::ObjectPtr TesselResourceProvider::Load(const std::string& path, Engine::TypeId type)
{
    return _agent->LoadAsset(path, type);
}

TesselResourceProvider::ObjectPtr TesselResourceProvider::LoadOnScene(const std::string& path,
                                                                      const std::string& bindSceneName,
                                                                      Engine::TypeId type)
{
    return _agent->LoadSceneAsset(path, bindSceneName, type);
}

Engine::Task<TesselResourceProvider::ObjectPtr> TesselResourceProvider::LoadAsync(std::string path,
                                                                                  Engine::TypeId type)
{
    return _agent->LoadAssetAsync(std::move(path), type);
}

Engine::Task<TesselResourceProvider::ObjectPtr>
TesselResourceProvider::LoadOnSceneAsync(std::string path, std::string bindSceneName, Engine::TypeId type)
{
    return _agent->LoadSceneAssetAsync(std::move(path), std::move(bindSceneName), type);
}

std::vector<TesselResourceProvider::ObjectPtr> TesselResourceProvider::LoadAll(const std::string& path,
                                                                               Engine::TypeId type)
{
    return _agent->LoadAssets(path, type);
}

std::vector<TesselResourceProvider::ObjectPtr>
TesselResourceProvider::LoadAllOnScene(const std::string& path, const std::string& bindSceneName,
                                       Engine::TypeId type)
{
    return _agent->LoadSceneAssets(path, bindSceneName, type);
}

void TesselResourceProvider::LoadBundledScene(const std::string& name)
{
    _agent->LoadBundleScene(name);
}

void TesselResourceProvider::LoadBundledSceneOnScene(const std::string& name,
                                                     const std::string& bindSceneName)
{
    _agent->LoadBundleScene(name, bindSceneName);
}

void TesselResourceProvider::UnLoadResource(const std::string& path)
{
    _agent->UnLoadResource(path);
}

void TesselResourceProvider::UnLoadAllResource()
{
    _agent->UnLoadAllResource();
}

} // namespace Tessel
