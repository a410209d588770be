/*
 * Loads built-in resources by relative path, trying the primary root and then the secondary, and
 * caches them by full path and type. Single and list loads have separate caches, while _holders
 * records which entries share an object, so the engine unloads it only when the last is released.
 * Setup must run before a load; it also registers the handler that strips an unloaded scene from
 * the entries and frees those left with none. Asynchronous loads recheck the provider and their
 * scene after waiting.
 */
#include "shared/Resource/Provider/ResourceProvider.h"

#include "shared/Resource/Provider/Core/ProvideBuildInAsset.h"
#include "shared/Resource/Provider/DebugLogResourceProviderView.h"

#include "engine/Log/Log.h"
#include "engine/Assets/Prefab.h"
#include "engine/Assets/Resources.h"
#include "engine/Scenes/SceneManager.h"

#include <filesystem>
#include <optional>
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

// The relative path with "." and empty components dropped; nothing for a path that is
// absolute, climbs with "..", or holds a NUL.
std::optional<std::string> NormalizeRelative(const std::string& path)
{
    if (path.find('\0') != std::string::npos || (!path.empty() && path.front() == '/'))
    {
        return std::nullopt;
    }
    std::string normalized;
    std::size_t start = 0;
    // The bound includes size() so that the last component is handled too: "a//./b/" splits into
    // "a", "", ".", "b" and "", giving "a/b". An empty path gives an empty string, which counts as
    // valid.
    while (start <= path.size())
    {
        auto end = path.find('/', start);
        if (end == std::string::npos)
        {
            end = path.size();
        }
        const auto part = path.substr(start, end - start);
        // Refused wherever it stands, so "a/../b" fails too, while a name such as "..b" passes.
        if (part == "..")
        {
            return std::nullopt;
        }
        if (!part.empty() && part != ".")
        {
            normalized += normalized.empty() ? part : '/' + part;
        }
        start = end + 1;
    }
    return normalized;
}

// The engine's load, with a path the file system cannot take (too long) answered empty.
IResourceProvider::ObjectPtr LoadBuiltIn(const std::string& full, Engine::TypeId type)
{
    try
    {
        return Engine::Resources::Load(full, type);
    }
    catch (const std::filesystem::filesystem_error&)
    {
        return nullptr;
    }
}

std::vector<IResourceProvider::ObjectPtr> LoadAllBuiltIn(const std::string& full, Engine::TypeId type)
{
    try
    {
        return Engine::Resources::LoadAll(full, type);
    }
    catch (const std::filesystem::filesystem_error&)
    {
        return {};
    }
}

// Takes full by value so that the coroutine owns the text while it waits. The co_await stands
// inside the try, so errors thrown on resuming are caught as well.
Engine::Task<IResourceProvider::ObjectPtr> LoadBuiltInAsync(std::string full, Engine::TypeId type)
{
    try
    {
        co_return co_await Engine::Resources::LoadAsync(std::move(full), type);
    }
    catch (const std::filesystem::filesystem_error&)
    {
        co_return nullptr;
    }
}
} // namespace

ResourceProvider::~ResourceProvider()
{
    // The handler captured this, so it must not outlive the provider.
    _sceneUnloaded.Dispose();
}

void ResourceProvider::Destroy()
{
    _sceneUnloaded.Dispose();
    // Loads still waiting end empty, also while someone keeps holding this provider.
    _lifetime.reset();
    _waitingLoads.clear();
    Singleton<ResourceProvider>::Destroy();
}

void ResourceProvider::Setup(std::shared_ptr<IResourceProviderView> view,
                             std::shared_ptr<Core::IResourceContext> context)
{
    _view = std::move(view);
    _context = std::move(context);
    // A repeated Setup replaces the subscription instead of adding a second one; cached entries
    // stay.
    _sceneUnloaded.Dispose();
    _sceneUnloaded =
        Engine::SceneManager::AddSceneUnloaded([this](Engine::Scene scene) { UnLoadSceneAsset(scene); });
}

IResourceProvider::ObjectPtr ResourceProvider::Load(const std::string& path, Engine::TypeId type)
{
    // The empty name is a binding of its own, so an entry first loaded for a scene outlives that
    // scene once it is also loaded here.
    return LoadOnScene(path, std::string(), type);
}

IResourceProvider::ObjectPtr
ResourceProvider::LoadOnScene(const std::string& path, const std::string& bindSceneName, Engine::TypeId type)
{
    if (!CheckLoadable(path))
    {
        return nullptr;
    }
    const auto relative = *NormalizeRelative(path);
    // Cache and engine are both asked for the primary root before the secondary, so an asset under
    // the primary wins even when the secondary's is already cached.
    for (const auto* alias : {&_context->PrimaryAlias(), &_context->SecondaryAlias()})
    {
        const CacheKey key{Combine(*alias, relative), type};
        if (auto cached = FindCached(key, bindSceneName))
        {
            return cached;
        }
        if (auto asset = LoadBuiltIn(key.path, type))
        {
            return Store(key, std::move(asset), bindSceneName);
        }
    }
    _view->ShowViewFailResourceLoad(Combine(_context->SecondaryAlias(), relative));
    return nullptr;
}

Engine::Task<IResourceProvider::ObjectPtr> ResourceProvider::LoadAsync(std::string path, Engine::TypeId type)
{
    co_return co_await LoadOnSceneAsync(std::move(path), std::string(), type);
}

Engine::Task<IResourceProvider::ObjectPtr>
ResourceProvider::LoadOnSceneAsync(std::string path, std::string bindSceneName, Engine::TypeId type)
{
    if (!CheckLoadable(path))
    {
        co_return nullptr;
    }
    const auto relative = *NormalizeRelative(path);
    // Copied: the context may be replaced by a Setup while the load waits.
    const std::string aliases[] = {_context->PrimaryAlias(), _context->SecondaryAlias()};
    // Expires once Destroy resets _lifetime, and does not itself keep the provider alive.
    const std::weak_ptr<int> alive = _lifetime;
    for (const auto& alias : aliases)
    {
        const CacheKey key{Combine(alias, relative), type};
        if (auto cached = FindCached(key, bindSceneName))
        {
            co_return cached;
        }
        // The coroutine owns the flag and the list refers to it weakly. UnLoadSceneAsset sets it
        // to cancel the load; if the coroutine is destroyed while waiting, the reference just
        // expires.
        auto sceneUnloaded = std::make_shared<bool>(false);
        if (!bindSceneName.empty())
        {
            _waitingLoads.emplace(bindSceneName, sceneUnloaded);
        }
        auto asset = co_await LoadBuiltInAsync(key.path, type);
        // Must come before any use of a member, because the provider may be gone after the wait.
        if (alive.expired())
        {
            co_return nullptr;
        }
        // This load's entry leaves the waiting list (an unload took it already), with any
        // left by loads that were destroyed while they waited.
        auto [first, last] = _waitingLoads.equal_range(bindSceneName);
        for (auto it = first; it != last;)
        {
            auto flag = it->second.lock();
            it = !flag || flag == sceneUnloaded ? _waitingLoads.erase(it) : std::next(it);
        }
        // The scene was unloaded during the wait, so the asset is not cached, the next root is not
        // tried and no failure is reported.
        if (*sceneUnloaded)
        {
            if (asset)
            {
                DropUnbound(key.path, asset);
            }
            co_return nullptr;
        }
        if (asset)
        {
            co_return Store(key, std::move(asset), bindSceneName);
        }
    }
    if (_view)
    {
        _view->ShowViewFailResourceLoad(Combine(aliases[1], relative));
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
    if (!CheckLoadable(path))
    {
        return {};
    }
    const auto relative = *NormalizeRelative(path);
    for (const auto* alias : {&_context->PrimaryAlias(), &_context->SecondaryAlias()})
    {
        const CacheKey key{Combine(*alias, relative), type};
        // This cache is separate from _assetCache, so objects loaded singly from the same path do
        // not answer here. A hit binds the scene to each entry of the list.
        if (auto cached = _arrayAssetCache.find(key); cached != _arrayAssetCache.end())
        {
            return LoadProvideArrayAsset(cached->second, bindSceneName);
        }
        auto assets = LoadAllBuiltIn(key.path, type);
        // An empty result is not cached, so a later call asks the engine again.
        if (!assets.empty())
        {
            std::vector<Entry> entries;
            for (const auto& asset : assets)
            {
                entries.push_back(MakeEntry(key.path, asset, bindSceneName));
            }
            _arrayAssetCache.emplace(key, std::move(entries));
            return assets;
        }
    }
    _view->ShowViewFailResourceLoad(Combine(_context->SecondaryAlias(), relative));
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
    const auto relative = NormalizeRelative(path);
    if (!relative)
    {
        return;
    }
    const auto full = Combine(_context->PrimaryAlias(), *relative);
    // Copies keep the entries alive after the erase, so the path has left both caches before the
    // engine unloads anything. Searching by path alone covers each type cached under it, whatever
    // scenes still use it.
    std::vector<Entry> released;
    auto [firstSingle, lastSingle] = _assetCache.equal_range(full);
    for (auto it = firstSingle; it != lastSingle; ++it)
    {
        released.push_back(it->second);
    }
    _assetCache.erase(firstSingle, lastSingle);
    auto [firstArray, lastArray] = _arrayAssetCache.equal_range(full);
    for (auto it = firstArray; it != lastArray; ++it)
    {
        released.insert(released.end(), it->second.begin(), it->second.end());
    }
    _arrayAssetCache.erase(firstArray, lastArray);
    for (const auto& entry : released)
    {
        Release(entry);
    }
}

void ResourceProvider::UnLoadAllResource()
{
    // A moved-from map is valid but not guaranteed empty, hence the clear. Scene bindings are
    // ignored, and loads still waiting are not cancelled.
    auto singles = std::move(_assetCache);
    _assetCache.clear();
    for (const auto& [path, entry] : singles)
    {
        Release(entry);
    }
    auto arrays = std::move(_arrayAssetCache);
    _arrayAssetCache.clear();
    for (const auto& [path, entries] : arrays)
    {
        for (const auto& entry : entries)
        {
            Release(entry);
        }
    }
}

IResourceProvider::ObjectPtr ResourceProvider::LoadProvideAsset(Core::ProvideAsset<Engine::Object>& entry,
                                                                const std::string& bindSceneName)
{
    // Keeps each name in the list once, so a single RemoveBindScene fully unbinds the scene.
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

IResourceProvider::ObjectPtr ResourceProvider::FindCached(const CacheKey& key,
                                                          const std::string& bindSceneName)
{
    auto cached = _assetCache.find(key);
    if (cached == _assetCache.end())
    {
        return nullptr;
    }
    // An entry whose object was destroyed is dropped, and the null result makes the caller load
    // anew. The local copy keeps the entry alive past the erase for Release.
    if (cached->second->Content()->IsDestroyed())
    {
        auto entry = cached->second;
        _assetCache.erase(cached);
        Release(entry);
        return nullptr;
    }
    return LoadProvideAsset(*cached->second, bindSceneName);
}

ResourceProvider::Entry ResourceProvider::MakeEntry(const std::string& full, const ObjectPtr& asset,
                                                    const std::string& bindSceneName)
{
    auto entry = std::make_shared<Core::ProvideBuildInAsset<Engine::Object>>(full, asset, bindSceneName);
    // Both pointers are raw and identify the object and its entry only while the entry lives, so
    // each entry must pass through Release before it is let go.
    _holders[asset.get()].insert(entry.get());
    return entry;
}

// Unloads an object once no entry holds it. When a single and a list entry share one, its set
// shrinks from 2 to 1 on the first release and to 0 on the second, which calls UnLoad.
void ResourceProvider::Release(const Entry& entry)
{
    const auto holders = _holders.find(entry->Content().get());
    if (holders == _holders.end() || holders->second.erase(entry.get()) == 0)
    {
        return; // released before
    }
    if (holders->second.empty())
    {
        _holders.erase(holders);
        entry->UnLoad();
    }
}

// After true, callers use _view, _context and the result of NormalizeRelative unchecked. Before
// Setup there is no view to use, so that case reports through a temporary one.
bool ResourceProvider::CheckLoadable(const std::string& path)
{
    if (!IsSetUp())
    {
        ReportInvalidAccess();
        return false;
    }
    if (!NormalizeRelative(path))
    {
        _view->ShowViewFailResourceLoad(path);
        return false;
    }
    return true;
}

IResourceProvider::ObjectPtr ResourceProvider::Store(const CacheKey& key, ObjectPtr asset,
                                                     const std::string& bindSceneName)
{
    // During an asynchronous wait another load may have cached this key; its object is then
    // returned, with the scene added.
    if (auto cached = FindCached(key, bindSceneName))
    {
        return cached;
    }
    _assetCache.emplace(key, MakeEntry(key.path, asset, bindSceneName));
    return asset;
}

void ResourceProvider::DropUnbound(const std::string& full, const ObjectPtr& asset)
{
    // A temporary entry lets Release decide: with another holder the set goes from 1 to 2 and back
    // to 1, and the object stays loaded; without one it goes from 1 to 0 and is unloaded.
    Release(MakeEntry(full, asset, std::string()));
}

std::shared_ptr<Engine::GameObject>
ResourceProvider::InstantiateObject(const std::string& path,
                                    const std::shared_ptr<Engine::GameObject>& parent)
{
    // Loaded under the empty name, so the prefab stays cached for later instances when scenes
    // unload.
    auto original = Load<Engine::Prefab>(path);
    if (!original)
    {
        // Without a Setup _context is null, so the bare path is logged.
        Engine::Log::Error("original is null,path : " +
                           (_context ? Combine(_context->PrimaryAlias(), path) : path));
        return nullptr;
    }
    return original->Instantiate(parent);
}

void ResourceProvider::UnLoadSceneAsset(const Engine::Scene& scene)
{
    const auto& name = scene.Name();
    auto [firstWaiting, lastWaiting] = _waitingLoads.equal_range(name);
    for (auto it = firstWaiting; it != lastWaiting; ++it)
    {
        if (auto flag = it->second.lock())
        {
            *flag = true;
        }
    }
    _waitingLoads.erase(firstWaiting, lastWaiting);
    // Collected first because erasing from _assetCache while looping over it would invalidate the
    // iterator. The copies also keep the entries alive for Release.
    std::vector<std::pair<CacheKey, Entry>> bound;
    for (const auto& [key, entry] : _assetCache)
    {
        if (entry->IsUseScene(name))
        {
            bound.emplace_back(key, entry);
        }
    }
    for (const auto& [key, entry] : bound)
    {
        entry->RemoveBindScene(name);
        // An entry bound to "A" and "B" keeps "B" when A unloads, and so stays cached.
        if (!entry->IsUseAnyScene())
        {
            _assetCache.erase(key);
            Release(entry);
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
                    Release(entry);
                }
            }
        }
    }
    // Lists are erased only after the loop, which must not lose its iterator. Those left without a
    // bound entry go; their entries were released above.
    std::erase_if(_arrayAssetCache,
                  [](const auto& array)
                  {
                      const auto& entries = array.second;
                      return std::none_of(entries.begin(), entries.end(),
                                          [](const Entry& e) { return e->IsUseAnyScene(); });
                  });
}

} // namespace Shared::Utility::Resource::Provider
