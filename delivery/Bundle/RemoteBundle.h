#pragma once

#include "delivery/Bundle/CryptableBundle.h"
#include "delivery/Bundle/IUpdatableBundle.h"
#include "delivery/Context/IRemoteBundleContext.h"

#include "engine/Streams/Observer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Courier
{

// Bundles downloaded from the content server into the persistent data folder + "/" + RootAlias
// (R). The server keeps the same layout under the context's RemoteURI. The catalog is the file
// whose presence makes the source usable: an update writes the changed bundles, then the
// manifest, then the catalog, each to a temporary name renamed into place once complete.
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

    // Sets up when R holds a catalog; otherwise logs the skip and stays not set up.
    void Setup() override;
    // False while nothing was downloaded.
    bool HasAsset(const std::string& path) override;
    bool IsDownloadedBundle() const { return _isDownloadedBundle; }

    // The empty difference when the version check finds none (no file or network access), else
    // the remote catalog compared with the local one.
    Engine::Task<BundleAssetDifference>
    FetchUpdateDifference(Engine::CancellationToken cancellationToken) override;
    // A cold stream per subscription: the changed bundles report (k, n + 2) as each is saved,
    // then the manifest (n + 1, n + 2) and the catalog (n + 2, n + 2); then it completes. A
    // failure (a disposed subscription included) ends it with the error.
    Engine::Observable<AssetBundleUpdateProgress> UpdateStore(const BundleAssetDifference& diff) override;
    // Deletes R with everything in it.
    void DeleteBundle() override;
    void ShutdownForUpdate() override { Shutdown(); }

    Engine::Task<ContentCatalog> FetchRemoteCatalogAsync(std::string cdnURI, std::string fileName,
                                                         Engine::CancellationToken cancellationToken);
    Engine::Task<std::optional<ContentCatalog>>
    FetchLocalCatalogAsync(std::string storagePath, std::string fileName,
                           Engine::CancellationToken cancellationToken);
    // One GET; the body bytes, or CourierException "Courier fail Get Request in RemoteBundle
    // uri: <uri>, error : <error>" for a network or HTTP error.
    static Engine::Task<std::vector<std::uint8_t>> GetAsync(std::string uri,
                                                            Engine::CancellationToken cancellationToken);

    static constexpr int MaxParallelDownloads = 3;

private:
    struct UpdateState;

    std::string LocalRoot() const { return BundleRootPath(); }
    Engine::Task<void> RunUpdate(std::vector<std::string> names,
                                 Engine::Observer<AssetBundleUpdateProgress> observer,
                                 Engine::CancellationToken token);
    Engine::Task<void> SaveUpdatedRemoteAssets(std::vector<std::string> updateAssetPaths,
                                               std::shared_ptr<UpdateState> state,
                                               Engine::CancellationToken cancellationToken);
    Engine::Task<void> DownloadChunk(std::vector<std::string> names, std::shared_ptr<UpdateState> state,
                                     Engine::CancellationToken cancellationToken);
    Engine::Task<void> UpdateManifest();
    Engine::Task<void> UpdateContentCatalog();
    Engine::Task<void> UpdateFileFromGetRequest(std::string name);
    void RemovePartialFiles() const;

    std::shared_ptr<IRemoteBundleContext> _remoteBundleContext;
    bool _isDownloadedBundle = false;
};

} // namespace Courier
