#include "delivery/Bundle/CryptableBundle.h"

#include "delivery/CourierException.h"
#include "delivery/Crypt/BundleCryptStream.h"
#include "delivery/Log/LoggerInstance.h"
#include "delivery/Store/StoreFile.h"
#include "delivery/Utility/OutsideText.h"
#include "delivery/Utility/PathUtility.h"

#include "engine/Files/FileStream.h"
#include "engine/Video/VideoClip.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

namespace Courier
{

CryptableBundle::CryptableBundle(std::shared_ptr<ICryptableBundleContext> context,
                                 const std::string& localStoragePath)
    : _context(std::move(context)),
      _bundleRootPath(PathUtility::CombineAssetPath(localStoragePath, _context->RootAlias()))
{
}

CryptableBundle::~CryptableBundle()
{
    if (_isSetup)
    {
        _bundleNameCache.clear();
        for (auto& [name, content] : _contents)
        {
            content.Close();
        }
    }
}

std::string CryptableBundle::FilePath(const std::string& bundleName) const
{
    return StoreFile::Resolve(_bundleRootPath, bundleName).string();
}

void CryptableBundle::Setup()
{
    if (_isSetup)
    {
        return;
    }
    auto manifestPath =
        PathUtility::CombineAssetPath(_bundleRootPath, _context->AssetBundleManifestBundleName());
    auto catalogPath = PathUtility::CombineAssetPath(_bundleRootPath, _context->ContentCatalogFileName());

    auto manifest =
        ReadManifest(LoadHeaderStream(*_context, manifestPath), _context->AssetBundleManifestBundleName());
    if (!manifest)
    {
        throw CourierException("Courier setup error, fail load manifest. manifestPath : " + manifestPath);
    }
    // The catalog is validated as it is read: every asset path is listed once.
    auto catalog = FetchCatalog(*_context, catalogPath);
    std::unordered_map<std::string, std::string> names;
    for (const auto& header : catalog.ContentHeaders())
    {
        names.emplace(header.AssetPath(), header.AssetBundleName());
    }
    _manifest = std::move(manifest);
    _bundleNameCache = std::move(names);
    _isSetup = true;
    LoggerInstance::Info("Courier complete CryptableBundle Setup. bundle alias : " + Alias());
}

std::shared_ptr<Engine::AssetBundleManifest>
CryptableBundle::ReadManifest(std::shared_ptr<Engine::Stream> stream, const std::string& name)
{
    if (!stream)
    {
        return nullptr;
    }
    auto bundle = Engine::AssetBundle::LoadFromStream(stream, name);
    auto manifest = bundle->LoadAsset<Engine::AssetBundleManifest>(Engine::AssetBundleManifest::ObjectName);
    bundle->Unload(false);
    return manifest;
}

void CryptableBundle::Shutdown()
{
    if (!_isSetup)
    {
        return;
    }
    _bundleNameCache.clear();
    UnLoadAllAsset();
    _isSetup = false;
}

bool CryptableBundle::HasAsset(const std::string& path)
{
    if (!_isSetup)
    {
        throw CourierException("Courier invalid operation, setup is yet.");
    }
    return _bundleNameCache.contains(path);
}

void CryptableBundle::ThrowIfNotSetup(const std::string& path) const
{
    if (!_isSetup)
    {
        throw CourierException("Courier invalid operation, setup is yet. path : " + path +
                               ", Alias :" + Alias());
    }
}

bool CryptableBundle::LoadValidate(const std::string& path)
{
    ThrowIfNotSetup(path);
    if (!HasAsset(path))
    {
        LoggerInstance::Error("asset is not found in AssetBundle " + path + ", Alias :" + Alias());
        return false;
    }
    return true;
}

std::string CryptableBundle::ObjectName(const std::string& path)
{
    auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

void CryptableBundle::IncrementRefCountAllDependencies(const std::string& rootBundleName)
{
    LoggerInstance::Info(
        [&] {
            return " IncrementRefCountAllDependencies Alias :" + Alias() +
                   " , rootBundlePath :" + rootBundleName;
        });
    auto& root = _contents.at(rootBundleName);
    root.SetReferenceCount(root.ReferenceCount() + 1);
    for (const auto& dependency : _manifest->GetAllDependencies(rootBundleName))
    {
        LoggerInstance::Info(
            [&] {
                return " IncrementRefCountAllDependencies Alias :" + Alias() + " , dependency :" + dependency;
            });
        if (auto found = _contents.find(dependency); found != _contents.end())
        {
            found->second.SetReferenceCount(found->second.ReferenceCount() + 1);
        }
    }
}

std::vector<std::string> CryptableBundle::DecrementRefCountAllDependencies(const std::string& rootBundleName)
{
    LoggerInstance::Info(
        [&] {
            return " DecrementRefCountAllDependencies Alias :" + Alias() +
                   " , rootBundlePath :" + rootBundleName;
        });
    auto decrement = [this](const std::string& name)
    {
        if (auto found = _contents.find(name); found != _contents.end() && found->second.ReferenceCount() > 0)
        {
            found->second.SetReferenceCount(found->second.ReferenceCount() - 1);
        }
    };
    decrement(rootBundleName);
    auto dependencies = _manifest->GetAllDependencies(rootBundleName);
    for (const auto& dependency : dependencies)
    {
        LoggerInstance::Info(
            [&] {
                return " DecrementRefCountAllDependencies Alias :" + Alias() + " , dependency :" + dependency;
            });
        decrement(dependency);
    }
    return dependencies;
}

void CryptableBundle::LoadDependencies(const std::string& bundleName)
{
    LoggerInstance::Info([&]
                         { return "read dependency Alias :" + Alias() + ", bundleName : " + bundleName; });
    auto list = _manifest->GetAllDependencies(bundleName);
    list.push_back(bundleName);
    for (const auto& entry : list)
    {
        LoggerInstance::Info(
            [&] {
                return "read dependency Alias :" + Alias() + ", bundleName: " + bundleName +
                       " ,dependency: " + entry;
            });
        if (auto found = _contents.find(entry); found != _contents.end())
        {
            found->second.SetReferenceCount(found->second.ReferenceCount() + 1);
            continue;
        }
        std::shared_ptr<Engine::Stream> stream = LoadContentStream(*_context, FilePath(entry));
        auto bundle = Engine::AssetBundle::LoadFromStream(stream, entry);
        _contents.emplace(entry, ProvideContent(std::move(bundle), std::move(stream), 1));
    }
}

std::shared_ptr<Engine::AssetBundle> CryptableBundle::SolveRefCount(const std::string& bundleName)
{
    if (_contents.contains(bundleName))
    {
        IncrementRefCountAllDependencies(bundleName);
    }
    else
    {
        LoadDependencies(bundleName);
    }
    return _contents.at(bundleName).AssetBundle();
}

std::shared_ptr<Engine::AssetBundle> CryptableBundle::SolveRefCount(const std::string& bundleName,
                                                                    Engine::TypeId type)
{
    if (!_contents.contains(bundleName) && type == Engine::TypeId::Of<Engine::VideoClip>())
    {
        // Video bundles are never ciphered: the engine reads them from the file itself.
        LoggerInstance::Info("read VideoClip Alias :" + Alias() + ", bundleName : " + bundleName);
        auto bundle = Engine::AssetBundle::LoadFromFile(FilePath(bundleName));
        _contents.emplace(bundleName, ProvideContent(bundle, nullptr, 1));
        return bundle;
    }
    return SolveRefCount(bundleName);
}

std::shared_ptr<Engine::AssetBundle> CryptableBundle::Acquire(const std::string& path, Engine::TypeId type,
                                                              const char* operation)
{
    if (!LoadValidate(path))
    {
        return nullptr;
    }
    LoggerInstance::Info([&] { return fmt::format(" {} Alias :{} , path :{}", operation, Alias(), path); });
    return SolveRefCount(_bundleNameCache.at(path), type);
}

CryptableBundle::ObjectPtr CryptableBundle::LoadAsset(const std::string& path, Engine::TypeId type)
{
    auto bundle = Acquire(path, type, "LoadAsset");
    return bundle ? bundle->LoadAsset(ObjectName(path), type) : nullptr;
}

std::vector<CryptableBundle::ObjectPtr> CryptableBundle::LoadAssets(const std::string& path,
                                                                    Engine::TypeId type)
{
    auto bundle = Acquire(path, type, "LoadAssets");
    return bundle ? bundle->LoadAssetWithSubAssets(ObjectName(path), type) : std::vector<ObjectPtr>{};
}

Engine::Task<CryptableBundle::ObjectPtr> CryptableBundle::LoadAssetAsync(std::string path,
                                                                         Engine::TypeId type)
{
    auto bundle = Acquire(path, type, "LoadAssetAsync");
    if (!bundle)
    {
        co_return nullptr;
    }
    co_return co_await bundle->LoadAssetAsync(ObjectName(path), type);
}

Engine::Task<std::vector<CryptableBundle::ObjectPtr>> CryptableBundle::LoadAssetsAsync(std::string path,
                                                                                       Engine::TypeId type)
{
    auto bundle = Acquire(path, type, "LoadAssetsAsync");
    if (!bundle)
    {
        co_return std::vector<ObjectPtr>{};
    }
    co_return co_await bundle->LoadAssetWithSubAssetsAsync(ObjectName(path), type);
}

void CryptableBundle::LoadSceneAsset(const std::string& path)
{
    LoggerInstance::Info("LoadSceneAsset : " + path + ", Alias :" + Alias());
    if (LoadValidate(path))
    {
        SolveRefCount(_bundleNameCache.at(path));
    }
}

Engine::Task<void> CryptableBundle::LoadSceneAssetAsync(std::string path)
{
    LoadSceneAsset(path);
    co_return;
}

void CryptableBundle::UnLoadAsset(const std::string& path)
{
    ThrowIfNotSetup(path);
    if (!HasAsset(path))
    {
        LoggerInstance::Warning("asset unload is not found in AssetBundle " + path + ", Alias :" + Alias());
        return;
    }
    LoggerInstance::Info([&] { return " UnLoadAsset Alias :" + Alias() + ", path :" + path; });
    const auto& name = _bundleNameCache.at(path);
    if (!_contents.contains(name))
    {
        return;
    }
    auto released = DecrementRefCountAllDependencies(name);
    released.push_back(name);
    for (const auto& entry : released)
    {
        if (auto found = _contents.find(entry);
            found != _contents.end() && found->second.ReferenceCount() == 0)
        {
            found->second.Close();
            _contents.erase(found);
        }
    }
}

void CryptableBundle::UnLoadAllAsset()
{
    if (!_isSetup)
    {
        throw CourierException("Courier invalid operation, setup is yet. Alias :" + Alias());
    }
    for (auto& [name, content] : _contents)
    {
        content.Close();
    }
    _contents.clear();
}

std::unique_ptr<Engine::Stream> CryptableBundle::LoadHeaderStream(const ICryptableBundleContext& context,
                                                                  const std::string& path)
{
    return BundleCryptStream::FromFile(path, context.Crypt());
}

std::unique_ptr<Engine::Stream> CryptableBundle::LoadContentStream(const ICryptableBundleContext& context,
                                                                   const std::string& path)
{
    if (context.IsCryptedBundleContent())
    {
        return LoadHeaderStream(context, path);
    }
    return std::make_unique<Engine::FileStream>(path, Engine::FileStream::Mode::Read);
}

ContentCatalog CryptableBundle::ParseCatalog(std::vector<std::uint8_t> bytes,
                                             const ICryptableBundleContext& context,
                                             const std::string& location)
{
    auto refuse = [&](const std::string& reason)
    {
        return CourierException(fmt::format("Courier catalog of source {} ({}) is refused: {}",
                                            context.RootAlias(), location, reason));
    };
    if (bytes.size() > ContentCatalog::MaxFileBytes)
    {
        throw refuse(fmt::format("it is larger than {} bytes", ContentCatalog::MaxFileBytes));
    }
    auto text = ContentCatalog::Decipher(bytes, *context.Crypt());
    std::optional<ContentCatalog> catalog;
    try
    {
        catalog = ContentCatalog::FromJson(text);
    }
    catch (const std::exception& e)
    {
        LoggerInstance::Error("Courier setup error,fail parse json. " + location +
                              ",json:" + OutsideText::Quoted(text));
        throw refuse(e.what());
    }
    try
    {
        catalog->Validate({context.ContentCatalogFileName(), context.AssetBundleManifestBundleName()});
    }
    catch (const CourierException& e)
    {
        throw refuse(e.what());
    }
    return std::move(*catalog);
}

ContentCatalog CryptableBundle::FetchCatalog(const ICryptableBundleContext& context,
                                             const std::string& catalogPath)
{
    std::ifstream file(catalogPath, std::ios::binary);
    if (!file)
    {
        throw CourierException("Courier setup error,fail load catalog. catalogPath:" + catalogPath);
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return ParseCatalog(std::move(bytes), context, "catalogPath:" + catalogPath);
}

} // namespace Courier
