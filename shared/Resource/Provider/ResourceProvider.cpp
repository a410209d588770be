#include "shared/Resource/Provider/ResourceProvider.h"

#include "shared/Resource/Provider/Core/ProvideBuildInAsset.h"
#include "shared/Resource/Provider/DebugLogResourceProviderView.h"

#include "engine/Log/Log.h"
#include "engine/Assets/Prefab.h"
#include "engine/Assets/Resources.h"
#include "engine/Scenes/SceneManager.h"

#include <stdexcept>

namespace Shared::Utility::Resource::Provider
{

namespace
{
// Joins with the directory separator, adding none when the first part is empty or already
// ends with one.
std::string Combine(const std::string& first, const std::string& second)
{
    if (first.empty() || first.back() == '/')
    {
        return first + second;
    }
    return first + '/' + second;
}

void ReportInvalidAccess()
{
    DebugLogResourceProviderView().ShowViewInvalidAccess();
}
} // namespace

ResourceProvider::~ResourceProvider()
{
    _sceneUnloaded.Dispose();
}

void ResourceProvider::Destroy()
{
    _sceneUnloaded.Dispose();
    Singleton<ResourceProvider>::Destroy();
}

void ResourceProvider::Setup(std::shared_ptr<IResourceProviderView> view,
                             std::shared_ptr<Core::IResourceContext> context)
{
    _view = std::move(view);
    _context = std::move(context);
    _sceneUnloaded.Dispose();
    _sceneUnloaded =
        Engine::SceneManager::AddSceneUnloaded([this](Engine::Scene scene) { UnLoadSceneAsset(scene); });
}

IResourceProvider::ObjectPtr ResourceProvider::Load(const std::string& path, Engine::TypeId type)
{
    return LoadOnScene(path, std::string(), type);
}

IResourceProvider::ObjectPtr
ResourceProvider::LoadOnScene(const std::string& path, const std::string& bindSceneName, Engine::TypeId type)
{
    if (!IsSetUp())
    {
        ReportInvalidAccess();
        return nullptr;
    }
    for (const auto* alias : {&_context->PrimaryAlias(), &_context->SecondaryAlias()})
    {
        auto full = Combine(*alias, path);
        if (auto cached = FindCached(full, bindSceneName))
        {
            return cached;
        }
        if (auto asset = Engine::Resources::Load(full, type))
        {
            return Store(full, std::move(asset), bindSceneName);
        }
    }
    _view->ShowViewFailResourceLoad(Combine(_context->SecondaryAlias(), path));
    return nullptr;
}

Engine::Task<IResourceProvider::ObjectPtr> ResourceProvider::LoadAsync(std::string path, Engine::TypeId type)
{
    co_return co_await LoadOnSceneAsync(std::move(path), std::string(), type);
}

Engine::Task<IResourceProvider::ObjectPtr>
ResourceProvider::LoadOnSceneAsync(std::string path, std::string bindSceneName, Engine::TypeId type)
{
    if (!IsSetUp())
    {
        ReportInvalidAccess();
        co_return nullptr;
    }
    // Copied: the context may be replaced by a Setup while the load waits.
    const std::string aliases[] = {_context->PrimaryAlias(), _context->SecondaryAlias()};
    for (const auto& alias : aliases)
    {
        auto full = Combine(alias, path);
        if (auto cached = FindCached(full, bindSceneName))
        {
            co_return cached;
        }
        if (auto asset = co_await Engine::Resources::LoadAsync(full, type))
        {
            co_return Store(full, std::move(asset), bindSceneName);
        }
    }
    if (_view)
    {
        _view->ShowViewFailResourceLoad(Combine(aliases[1], path));
    }
    co_return nullptr;
}

std::vector<IResourceProvider::ObjectPtr> ResourceProvider::LoadAll(const std::string& path,
                                                                    Engine::TypeId type)
{
    return LoadAllOnScene(path, std::string(), type);
}

std::vector<IResourceProvider::ObjectPtr> ResourceProvider::LoadAllOnScene(const std::string& path,
                                                                           const std::string& bindSceneName,
                                                                           Engine::TypeId type)
{
    if (!IsSetUp())
    {
        ReportInvalidAccess();
        return {};
    }
    for (const auto* alias : {&_context->PrimaryAlias(), &_context->SecondaryAlias()})
    {
        auto full = Combine(*alias, path);
        if (auto cached = _arrayAssetCache.find(full); cached != _arrayAssetCache.end())
        {
            return LoadProvideArrayAsset(cached->second, bindSceneName);
        }
        auto assets = Engine::Resources::LoadAll(full, type);
        if (!assets.empty())
        {
            std::vector<Entry> entries;
            for (const auto& asset : assets)
            {
                entries.push_back(
                    std::make_shared<Core::ProvideBuildInAsset<Engine::Object>>(full, asset, bindSceneName));
            }
            _arrayAssetCache.emplace(full, std::move(entries));
            return assets;
        }
    }
    _view->ShowViewFailResourceLoad(Combine(_context->SecondaryAlias(), path));
    return {};
}

void ResourceProvider::LoadBundledScene(const std::string& name)
{
    LoadBundledSceneOnScene(name, std::string());
}

void ResourceProvider::LoadBundledSceneOnScene(const std::string& name, const std::string&)
{
    throw std::logic_error("ResourceProvider: scenes from asset bundles are not implemented (\"" + name +
                           "\")");
}

void ResourceProvider::UnLoadResource(const std::string& path)
{
    if (!IsSetUp())
    {
        ReportInvalidAccess();
        return;
    }
    auto full = Combine(_context->PrimaryAlias(), path);
    if (auto single = _assetCache.find(full); single != _assetCache.end())
    {
        auto entry = single->second;
        _assetCache.erase(single);
        entry->UnLoad();
    }
    if (auto array = _arrayAssetCache.find(full); array != _arrayAssetCache.end())
    {
        auto entries = std::move(array->second);
        _arrayAssetCache.erase(array);
        for (const auto& entry : entries)
        {
            entry->UnLoad();
        }
    }
}

void ResourceProvider::UnLoadAllResource()
{
    auto singles = std::move(_assetCache);
    _assetCache.clear();
    for (const auto& [path, entry] : singles)
    {
        entry->UnLoad();
    }
    auto arrays = std::move(_arrayAssetCache);
    _arrayAssetCache.clear();
    for (const auto& [path, entries] : arrays)
    {
        for (const auto& entry : entries)
        {
            entry->UnLoad();
        }
    }
}

IResourceProvider::ObjectPtr ResourceProvider::LoadProvideAsset(Core::ProvideAsset<Engine::Object>& entry,
                                                                const std::string& bindSceneName)
{
    if (!entry.IsUseScene(bindSceneName))
    {
        entry.AddBindScene(bindSceneName);
    }
    return entry.Content();
}

std::vector<IResourceProvider::ObjectPtr>
ResourceProvider::LoadProvideArrayAsset(const std::vector<Entry>& entries, const std::string& bindSceneName)
{
    std::vector<ObjectPtr> contents;
    for (const auto& entry : entries)
    {
        contents.push_back(LoadProvideAsset(*entry, bindSceneName));
    }
    return contents;
}

IResourceProvider::ObjectPtr ResourceProvider::FindCached(const std::string& full,
                                                          const std::string& bindSceneName)
{
    auto cached = _assetCache.find(full);
    return cached == _assetCache.end() ? nullptr : LoadProvideAsset(*cached->second, bindSceneName);
}

IResourceProvider::ObjectPtr ResourceProvider::Store(const std::string& full, ObjectPtr asset,
                                                     const std::string& bindSceneName)
{
    if (auto cached = FindCached(full, bindSceneName))
    {
        return cached;
    }
    _assetCache.emplace(
        full, std::make_shared<Core::ProvideBuildInAsset<Engine::Object>>(full, asset, bindSceneName));
    return asset;
}

std::shared_ptr<Engine::GameObject>
ResourceProvider::InstantiateObject(const std::string& path,
                                    const std::shared_ptr<Engine::GameObject>& parent)
{
    auto original = Load<Engine::Prefab>(path);
    if (!original)
    {
        Engine::Log::Error("original is null,path : " +
                           (_context ? Combine(_context->PrimaryAlias(), path) : path));
        return nullptr;
    }
    return original->Instantiate(parent);
}

void ResourceProvider::UnLoadSceneAsset(const Engine::Scene& scene)
{
    const auto& name = scene.Name();
    std::vector<std::pair<std::string, Entry>> bound;
    for (const auto& [path, entry] : _assetCache)
    {
        if (entry->IsUseScene(name))
        {
            bound.emplace_back(path, entry);
        }
    }
    for (const auto& [path, entry] : bound)
    {
        entry->RemoveBindScene(name);
        if (!entry->IsUseAnyScene())
        {
            entry->UnLoad();
            _assetCache.erase(path);
        }
    }
    for (auto& [path, entries] : _arrayAssetCache)
    {
        for (const auto& entry : entries)
        {
            if (entry->IsUseScene(name))
            {
                entry->RemoveBindScene(name);
                if (!entry->IsUseAnyScene())
                {
                    entry->UnLoad();
                }
            }
        }
    }
    std::erase_if(_arrayAssetCache,
                  [](const auto& array)
                  {
                      const auto& entries = array.second;
                      return std::none_of(entries.begin(), entries.end(),
                                          [](const Entry& e) { return e->IsUseAnyScene(); });
                  });
}

} // namespace Shared::Utility::Resource::Provider
