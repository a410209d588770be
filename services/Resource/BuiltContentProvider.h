#pragma once

#include "shared/Resource/Provider/IResourceProvider.h"

#include <filesystem>
#include <memory>

namespace Courier
{
class ResourceProvider;
}

namespace Tessel
{

// The game's asset sources read from a content build without downloading anything, for tools
// and benchmarks that draw the game offline: the package's built-in resources and packaged
// bundles (the package folder), and the downloaded sources' bundles ("AssetBundle",
// "RemoteRawBundle") where the content build wrote them for the content server. A source
// whose manifest cannot be read is left out with a warning; its assets then read as missing.
// Main thread only.
class BuiltContentProvider final : public Shared::Utility::Resource::Provider::IResourceProvider
{
public:
    // downloadedSources: the folder holding the downloaded sources' folders.
    explicit BuiltContentProvider(const std::filesystem::path& downloadedSources);
    ~BuiltContentProvider() override;

    // The one folder <package>/../resources/<environment>/<build hash>/<platform> of the content
    // build beside the package folder; std::runtime_error when there is none or more than one.
    static std::filesystem::path FindDownloadedSources();

    using IResourceProvider::Load;
    using IResourceProvider::LoadAll;
    using IResourceProvider::LoadAllOnScene;
    using IResourceProvider::LoadAsync;
    using IResourceProvider::LoadOnScene;
    using IResourceProvider::LoadOnSceneAsync;

    ObjectPtr Load(const std::string& path, Engine::TypeId type) override;
    ObjectPtr LoadOnScene(const std::string& path, const std::string& bindSceneName, Engine::TypeId type) override;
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

private:
    std::unique_ptr<Courier::ResourceProvider> _provider;
};

} // namespace Tessel
