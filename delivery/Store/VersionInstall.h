#pragma once

#include "delivery/Catalog/AssetBundleUpdateProgress.h"
#include "delivery/Catalog/BundleAssetDifference.h"
#include "delivery/Context/IRemoteBundleContext.h"
#include "delivery/CourierException.h"
#include "delivery/Store/StoreVersions.h"

#include "engine/Streams/Observer.h"
#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/Task.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Courier
{

class HashedFileWriter;

// Installs one new version of a downloaded source, all or nothing: the one place that
// downloads, verifies and switches. The server's catalog (the one the difference was computed
// from, else fetched first) is validated before anything is written; the difference's bundles
// and the manifest are streamed into a fresh version folder (StoreVersions), at most three
// downloads in flight for the whole update, each bundle checked against the catalog's size and
// SHA-256 as it arrives; bundles the update keeps are linked from the installed version; the
// manifest must open; the catalog is written; and one rename makes the folder current. Any
// failure or cancellation before that rename leaves the installed version as it was.
//
// Progress: each bundle reports (k, n + 2) as it is verified, the manifest (n + 1, n + 2) and
// the switch (n + 2, n + 2). Main thread only.
class VersionInstall final : public std::enable_shared_from_this<VersionInstall>
{
public:
    static constexpr int MaxParallelDownloads = 3;

    VersionInstall(std::shared_ptr<IRemoteBundleContext> context, std::filesystem::path root,
                   BundleAssetDifference difference, Engine::Observer<AssetBundleUpdateProgress> observer);

    // Runs the install; throws the first failure, naming the source and the file.
    Engine::Task<void> Run(Engine::CancellationToken token);

private:
    struct Download
    {
        std::string name;
        std::optional<std::uint64_t> size; // bundles: checked with the hash; the manifest: none
        std::string sha256Hex;
        bool reports = false; // a bundle of the difference reports its progress
    };

    Engine::Task<std::shared_ptr<const FetchedCatalog>> Catalog(Engine::CancellationToken token);
    // Links the bundles the update keeps from the installed version into the new folder and
    // returns what must be downloaded: the difference's bundles, any kept one that is not whole
    // in the installed version, and the manifest.
    std::vector<Download> Downloads(const ContentCatalog& catalog) const;
    Engine::Task<void> Worker(std::shared_ptr<std::vector<Download>> queue,
                              Engine::CancellationTokenSource failed);
    Engine::Task<void> Fetch(const Download& download, std::shared_ptr<HashedFileWriter> writer,
                             Engine::CancellationToken token);
    void CheckManifest() const;
    void Report();
    std::string Uri(const std::string& name) const;
    CourierException Failure(const std::string& what) const;

    std::shared_ptr<IRemoteBundleContext> _context;
    StoreVersions _versions;
    BundleAssetDifference _difference;
    Engine::Observer<AssetBundleUpdateProgress> _observer;
    std::filesystem::path _folder;
    std::uint32_t _completed = 0;
    std::uint32_t _total = 0;
    std::exception_ptr _firstFailure;
};

} // namespace Courier
