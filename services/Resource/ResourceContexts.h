#pragma once

#include "services/Resource/ResourceVersion.h"

#include "delivery/Context/IBuiltInContext.h"
#include "delivery/Context/IRemoteBundleContext.h"
#include "delivery/Context/IStreamingBundleContext.h"

#include <memory>
#include <string>
#include <vector>

namespace Tessel
{

// The game's bundle sources, handed to the agent in this order: built-in "BuiltIn", packaged
// "Streaming" (ciphered bundles), downloaded "AssetBundle" (ciphered) and "RemoteRawBundle"
// (plain bundles). Every crypted source names its manifest "Manifest" and its catalog
// "ContentCatalog" and uses the game's BundleCryptable.
class ResourceContexts
{
public:
    static constexpr const char* BuiltInAlias = "BuiltIn";
    static constexpr const char* StreamingAlias = "Streaming";
    static constexpr const char* AssetBundleAlias = "AssetBundle";
    static constexpr const char* RemoteRawBundleAlias = "RemoteRawBundle";
    static constexpr const char* ManifestName = "Manifest";
    static constexpr const char* CatalogName = "ContentCatalog";

    static std::vector<std::shared_ptr<Courier::IBundleAssetContext>>
    Create(std::shared_ptr<ResourceVersion> version);
};

class BuiltInResourceContext final : public Courier::IBuiltInContext
{
public:
    std::string RootAlias() const override { return ResourceContexts::BuiltInAlias; }
};

// What the packaged and downloaded sources share.
class CryptableResourceContext : public virtual Courier::ICryptableBundleContext
{
public:
    CryptableResourceContext(std::string rootAlias, bool isCrypted);

    std::string RootAlias() const override { return _rootAlias; }
    bool IsCryptedBundleContent() const override { return _isCrypted; }
    std::shared_ptr<Courier::IBundleCryptable> Crypt() const override { return _crypt; }
    std::string AssetBundleManifestBundleName() const override { return ResourceContexts::ManifestName; }
    std::string ContentCatalogFileName() const override { return ResourceContexts::CatalogName; }

private:
    std::string _rootAlias;
    bool _isCrypted;
    std::shared_ptr<Courier::IBundleCryptable> _crypt;
};

class StreamingResourceContext final : public CryptableResourceContext,
                                       public Courier::IStreamingBundleContext
{
public:
    StreamingResourceContext() : CryptableResourceContext(ResourceContexts::StreamingAlias, true) {}
};

// A downloaded source: its folder on the content server and the version check come from the
// master and player data.
class RemoteResourceContext final : public CryptableResourceContext, public Courier::IRemoteBundleContext
{
public:
    RemoteResourceContext(std::string rootAlias, bool isCrypted, std::shared_ptr<ResourceVersion> version)
        : CryptableResourceContext(std::move(rootAlias), isCrypted), _version(std::move(version))
    {
    }

    std::string RemoteURI() const override { return _version->RemoteURI(RootAlias()); }
    std::shared_ptr<Courier::IBundleVersionComparable> Compare() const override { return _version; }
    // Settings "delivery.connectTimeoutSeconds" and "delivery.stallTimeoutSeconds".
    double ConnectTimeoutSeconds() const override;
    double StallTimeoutSeconds() const override;

private:
    std::shared_ptr<ResourceVersion> _version;
};

} // namespace Tessel
