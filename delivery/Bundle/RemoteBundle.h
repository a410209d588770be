#pragma once

#include "delivery/Bundle/CryptableBundle.h"
#include "delivery/Bundle/IUpdatableBundle.h"
#include "delivery/Context/IRemoteBundleContext.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Courier
{

// Bundles downloaded from the content server into the persistent data folder + "/" + RootAlias
// (R). The server keeps the same layout under the context's RemoteURI. R leads to the installed
// version (StoreVersions); an update installs a whole new version or leaves the installed one
// as it was (VersionInstall).
//
// Downloads go through the engine's web request on the frame loop (at most three at once), and
// every continuation runs on the main thread; nothing blocks the frame.
class RemoteBundle final : public CryptableBundle,
                           public IUpdatableBundle,
                           public std::enable_shared_from_this<RemoteBundle>
{
public:
    explicit RemoteBundle(std::shared_ptr<IRemoteBundleContext> context);

    std::string RootAlias() const override { return _remoteBundleContext->RootAlias(); }

    // Sets up when R holds a catalog; otherwise logs the skip and stays not set up. A store that
    // does not set up (a damaged catalog or manifest) is logged as an error and counts as not
    // downloaded, so the other sources still serve and the next update installs it again.
    void Setup() override;
    // False while nothing was downloaded.
    bool HasAsset(const std::string& path) override;
    bool IsDownloadedBundle() const { return _isDownloadedBundle; }

    // The empty difference when the version check finds none (no file or network access), else
    // the remote catalog compared with the local one.
    Engine::Task<BundleAssetDifference>
    FetchUpdateDifference(Engine::CancellationToken cancellationToken) override;
    // A cold stream per subscription that installs the difference's version (VersionInstall):
    // (k, n + 2) as each file is verified, (n + 2, n + 2) once the new version is installed;
    // then it completes. A failure (a disposed subscription included) ends it with the error
    // and leaves the installed version as it was.
    Engine::Observable<AssetBundleUpdateProgress> UpdateStore(const BundleAssetDifference& diff) override;
    // Deletes R and every version.
    void DeleteBundle() override;
    // Closes everything; until the next Setup the source holds no asset, so lookups pass it by
    // (also after a failed update, which leaves the installed version for that Setup).
    void ShutdownForUpdate() override
    {
        Shutdown();
        _isDownloadedBundle = false;
    }

    // The installed catalog; empty when there is none, or when it does not read or validate
    // (logged as a warning: the source is then installed again whole).
    Engine::Task<std::optional<ContentCatalog>>
    FetchLocalCatalogAsync(std::string storagePath, std::string fileName,
                           Engine::CancellationToken cancellationToken);

private:
    std::string LocalRoot() const { return BundleRootPath(); }

    std::shared_ptr<IRemoteBundleContext> _remoteBundleContext;
    bool _isDownloadedBundle = false;
};

} // namespace Courier
