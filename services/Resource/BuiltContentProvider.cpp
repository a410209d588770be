/*
 * Builds a resource provider over content that is already on disk and forwards every load and
 * unload call to it. The constructor sets up three bundle sources, drops those whose setup throws,
 * and hands the rest to the provider together with the built-in resources. FindDownloadedSources
 * is a separate helper that finds the folder a caller can pass to the constructor. After
 * construction the object holds nothing but the provider.
 */
#include "services/Resource/BuiltContentProvider.h"

#include "services/Resource/ResourceContexts.h"

#include "delivery/Bundle/BuiltInBundle.h"
#include "delivery/Bundle/CryptableBundle.h"
#include "delivery/Bundle/StreamingBundle.h"
#include "delivery/Provider/ResourceProvider.h"

#include "engine/Files/Paths.h"
#include "engine/Log/Log.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Tessel
{

BuiltContentProvider::BuiltContentProvider(const std::filesystem::path& downloadedSources)
{
    std::vector<std::shared_ptr<Courier::ICryptableBundle>> sources;
    // Setup runs before the source joins the list, so the provider receives only sources that were
    // set up. An exception ends with this one source, and the others are still tried.
    auto add = [&](std::shared_ptr<Courier::ICryptableBundle> source)
    {
        try
        {
            source->Setup();
            sources.push_back(std::move(source));
        }
        catch (const std::exception& e)
        {
            Engine::Log::Warning(fmt::format("content source left out: {}", e.what()));
        }
    };
    add(std::make_shared<Courier::StreamingBundle>(std::make_shared<StreamingResourceContext>()));
    // Both downloaded sources get the same root folder; the alias in their context tells them
    // apart.
    add(std::make_shared<Courier::CryptableBundle>(
        std::make_shared<CryptableResourceContext>(ResourceContexts::AssetBundleAlias, true),
        downloadedSources.string()));
    add(std::make_shared<Courier::CryptableBundle>(
        std::make_shared<CryptableResourceContext>(ResourceContexts::RemoteRawBundleAlias, false),
        downloadedSources.string()));
    _provider = std::make_unique<Courier::ResourceProvider>(
        false,
        std::vector<std::shared_ptr<Courier::IBundleAsset>>{
            std::make_shared<Courier::BuiltInBundle>(std::make_shared<BuiltInResourceContext>())},
        std::move(sources));
}

// Defined here because the header only forward-declares ResourceProvider, and the unique_ptr needs
// the complete type to delete it.
BuiltContentProvider::~BuiltContentProvider() = default;

// Walks exactly three levels below the resources folder and collects the directories on the third.
// It never picks among several, since the newest or the right platform cannot be told from the
// folders alone.
std::filesystem::path BuiltContentProvider::FindDownloadedSources()
{
    const auto resources = Engine::Paths::PackagePath().parent_path() / "resources";
    std::vector<std::filesystem::path> found;
    std::error_code error;
    // With the error_code form, a missing folder or a plain file opens as an empty range and does
    // not throw. When nothing was built, the search ends with zero hits and the check below
    // reports it.
    for (const auto& environment : std::filesystem::directory_iterator(resources, error))
    {
        for (const auto& build : std::filesystem::directory_iterator(environment.path(), error))
        {
            for (const auto& platform : std::filesystem::directory_iterator(build.path(), error))
            {
                if (platform.is_directory())
                {
                    found.push_back(platform.path());
                }
            }
        }
    }
    // Two platforms under one build already count as two hits and throw "2 built content folders
    // under …"; the surplus folder has to go, or the caller must name the folder itself.
    if (found.size() != 1)
    {
        throw std::runtime_error(
            fmt::format("{} built content folders under {}", found.size(), resources.string()));
    }
    return found.front();
}

BuiltContentProvider::ObjectPtr BuiltContentProvider::Load(const std::string& path, Engine::TypeId type)
{
    // The plain loads pass no scene name, while the OnScene variants pass the caller's; otherwise
    // they make the same provider call.
    return _provider->LoadAsset(path, {}, type);
}

BuiltContentProvider::ObjectPtr BuiltContentProvider::LoadOnScene(const std::string& path,
                                                                  const std::string& bindSceneName,
                                                                  Engine::TypeId type)
{
    return _provider->LoadAsset(path, bindSceneName, type);
}

Engine::Task<BuiltContentProvider::ObjectPtr> BuiltContentProvider::LoadAsync(std::string path, Engine::TypeId type)
{
    // This is no coroutine: it moves the path into the provider's call and returns the provider's
    // task, so no frame of its own has to outlive the load.
    return _provider->LoadAssetAsync(std::move(path), {}, type);
}

Engine::Task<BuiltContentProvider::ObjectPtr>
BuiltContentProvider::LoadOnSceneAsync(std::string path, std::string bindSceneName, Engine::TypeId type)
{
    return _provider->LoadAssetAsync(std::move(path), std::move(bindSceneName), type);
}

std::vector<BuiltContentProvider::ObjectPtr> BuiltContentProvider::LoadAll(const std::string& path,
                                                                           Engine::TypeId type)
{
    // Returns the provider's list as it comes, with no check here for an empty result.
    return _provider->LoadAssetArray(path, {}, type);
}

std::vector<BuiltContentProvider::ObjectPtr>
BuiltContentProvider::LoadAllOnScene(const std::string& path, const std::string& bindSceneName, Engine::TypeId type)
{
    return _provider->LoadAssetArray(path, bindSceneName, type);
}

void BuiltContentProvider::LoadBundledScene(const std::string& name)
{
    _provider->LoadBundleScene(name);
}

void BuiltContentProvider::LoadBundledSceneOnScene(const std::string& name, const std::string& bindSceneName)
{
    _provider->LoadBundleScene(name, bindSceneName);
}

void BuiltContentProvider::UnLoadResource(const std::string& path)
{
    _provider->UnLoadResource(path);
}

void BuiltContentProvider::UnLoadAllResource()
{
    _provider->UnLoadAllResource();
}

} // namespace Tessel
