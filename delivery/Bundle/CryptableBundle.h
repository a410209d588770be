#pragma once

#include "delivery/Bundle/ICryptableBundle.h"
#include "delivery/Bundle/ProvideContent.h"
#include "delivery/Catalog/ContentCatalog.h"
#include "delivery/Context/ICryptableBundleContext.h"

#include "engine/Bundles/AssetBundleManifest.h"
#include "engine/Files/Stream.h"

#include <map>
#include <unordered_map>
#include <memory>
#include <string>
#include <vector>

namespace Courier
{

// The loader shared by packaged and downloaded sources. Setup reads the source's manifest
// (through the cipher) and catalog; a load then opens the asset's bundle together with every
// bundle it depends on, and counts references per open bundle, so a bundle closes when the last
// load that needed it, directly or as a dependency, is released. Ciphered files are read
// through BundleCryptStream block by block. Main thread only; asynchronous loads take their
// bundle references before their first wait, so counts follow the order of the calls.
class CryptableBundle : public ICryptableBundle
{
public:
    // The source's folder is localStoragePath + "/" + the context's RootAlias.
    CryptableBundle(std::shared_ptr<ICryptableBundleContext> context, const std::string& localStoragePath);
    ~CryptableBundle() override;

    std::shared_ptr<IBundleAssetContext> Context() const override { return _context; }

    // Reads the manifest and the catalog. Throws CourierException (or the catalog's parse error)
    // when either cannot be read, or the catalog lists an asset path twice; the source then stays
    // not set up. Does nothing when already set up.
    void Setup() override;
    // Closes every bundle and forgets the catalog.
    void Shutdown() override;
    bool IsSetup() const { return _isSetup; }

    // Throws CourierException "Courier invalid operation, setup is yet." before Setup.
    bool HasAsset(const std::string& path) override;

    using IBundleAsset::LoadAsset;
    ObjectPtr LoadAsset(const std::string& path, Engine::TypeId type) override;
    Engine::Task<ObjectPtr> LoadAssetAsync(std::string path, Engine::TypeId type) override;
    std::vector<ObjectPtr> LoadAssets(const std::string& path, Engine::TypeId type) override;
    Engine::Task<std::vector<ObjectPtr>> LoadAssetsAsync(std::string path, Engine::TypeId type) override;
    void LoadSceneAsset(const std::string& path) override;
    Engine::Task<void> LoadSceneAssetAsync(std::string path) override;
    // Releases one load of the path: its bundle and the bundle's dependencies lose a reference
    // each, and those left without one close.
    void UnLoadAsset(const std::string& path) override;
    // Closes every open bundle whatever its count.
    void UnLoadAllAsset() override;

    // The open bundles by name.
    const std::map<std::string, ProvideContent>& Contents() const { return _contents; }
    const std::string& BundleRootPath() const { return _bundleRootPath; }
    bool IsCryptedBundleContent() const { return _context->IsCryptedBundleContent(); }

    // Deciphers, decodes, parses and validates (ContentCatalog::Validate) a catalog file's bytes.
    // Text that does not parse is logged. Throws CourierException "Courier catalog of source
    // <alias> (<location>) is refused: <reason>", one line.
    static ContentCatalog ParseCatalog(std::vector<std::uint8_t> bytes,
                                       const ICryptableBundleContext& context, const std::string& location);
    // The manifest object of a manifest bundle read from the stream; null when the stream is
    // null or holds no manifest. Throws when the stream is not a bundle.
    static std::shared_ptr<Engine::AssetBundleManifest> ReadManifest(std::shared_ptr<Engine::Stream> stream,
                                                                     const std::string& name);

protected:
    virtual ContentCatalog FetchCatalog(const ICryptableBundleContext& context,
                                        const std::string& catalogPath);
    virtual std::unique_ptr<Engine::Stream> LoadHeaderStream(const ICryptableBundleContext& context,
                                                             const std::string& path);
    virtual std::unique_ptr<Engine::Stream> LoadContentStream(const ICryptableBundleContext& context,
                                                              const std::string& path);

    const std::shared_ptr<ICryptableBundleContext>& CryptableContext() const { return _context; }

private:
    std::string Alias() const { return _context->RootAlias(); }
    std::string FilePath(const std::string& bundleName) const;
    void ThrowIfNotSetup(const std::string& path) const;
    bool LoadValidate(const std::string& path);
    // The bundle of the path, opened (with its dependencies) or with one more reference.
    std::shared_ptr<Engine::AssetBundle> SolveRefCount(const std::string& bundleName);
    std::shared_ptr<Engine::AssetBundle> SolveRefCount(const std::string& bundleName, Engine::TypeId type);
    void LoadDependencies(const std::string& bundleName);
    void IncrementRefCountAllDependencies(const std::string& rootBundleName);
    std::vector<std::string> DecrementRefCountAllDependencies(const std::string& rootBundleName);
    std::shared_ptr<Engine::AssetBundle> Acquire(const std::string& path, Engine::TypeId type,
                                                 const char* operation);
    static std::string ObjectName(const std::string& path);

    std::shared_ptr<ICryptableBundleContext> _context;
    std::map<std::string, ProvideContent> _contents;
    std::unordered_map<std::string, std::string> _bundleNameCache;
    std::shared_ptr<Engine::AssetBundleManifest> _manifest;
    std::string _bundleRootPath;
    bool _isSetup = false;
};

} // namespace Courier
