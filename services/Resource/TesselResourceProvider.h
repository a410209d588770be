#pragma once

#include "services/Resource/ResourceVersion.h"

#include "delivery/CourierAgent.h"
#include "shared/Resource/Provider/IResourceProvider.h"

#include <memory>

namespace Tessel
{

// The game's resource provider: the shared provider contract over the delivery agent, built
// from the game's four sources (ResourceContexts) with simulation off and a logger that passes
// only errors and exceptions to the library. Launch creates it, calls Setup and registers it
// in the locator as Shared::Utility::Resource::Provider::IResourceProvider. Main thread only.
class TesselResourceProvider final : public Shared::Utility::Resource::Provider::IResourceProvider
{
public:
    // The master and player caches of the process (DataModel), the running application version.
    TesselResourceProvider();
    TesselResourceProvider(std::shared_ptr<ResourceVersion> version, bool isSimulation,
                           std::shared_ptr<Engine::ILogger> logger);

    using IResourceProvider::Load;
    using IResourceProvider::LoadAll;
    using IResourceProvider::LoadAllOnScene;
    using IResourceProvider::LoadAsync;
    using IResourceProvider::LoadOnScene;
    using IResourceProvider::LoadOnSceneAsync;

    // What launch does: makes the provider over the process's master and player data, sets it
    // up and registers it in the locator as IResourceProvider (and as itself, for the update
    // flow). Throws what the agent's Setup throws.
    static std::shared_ptr<TesselResourceProvider> Launch();

    void Setup() { _agent->Setup(); }
    void Shutdown() { _agent->Shutdown(); }

    ObjectPtr Load(const std::string& path, Engine::TypeId type) override;
    ObjectPtr LoadOnScene(const std::string& path, const std::string& bindSceneName,
                          Engine::TypeId type) override;
    Engine::Task<ObjectPtr> LoadAsync(std::string path, Engine::TypeId type) override;
    Engine::Task<ObjectPtr> LoadOnSceneAsync(std::string path, std::string bindSceneName,
                                             Engine::TypeId type) override;
    std::vector<ObjectPtr> LoadAll(const std::string& path, Engine::TypeId type) override;
    std::vector<ObjectPtr> LoadAllOnScene(const std::string& path, const std::string& bindSceneName,
                                          Engine::TypeId type) override;
    void LoadBundledScene(const std::string& name) override;
    void LoadBundledSceneOnScene(const std::string& name, const std::string& bindSceneName) override;
    void UnLoadResource(const std::string& path) override;
    void UnLoadAllResource() override;

    Courier::CourierAgent& Agent() { return *_agent; }
    ResourceVersion& Version() { return *_version; }

private:
    std::shared_ptr<ResourceVersion> _version;
    std::unique_ptr<Courier::CourierAgent> _agent;
};

} // namespace Tessel
