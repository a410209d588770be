#pragma once

#include "delivery/Catalog/ContentCatalog.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Courier
{

class IUpdatableBundle;

// A server catalog as fetched: the file's bytes as they came, the validated catalog they hold,
// and where they came from.
struct FetchedCatalog
{
    std::vector<std::uint8_t> file;
    ContentCatalog catalog;
    std::string uri;
};

// What one updatable source must download: the bundles' names in remote catalog order and
// their total size. HasDifference is DifferenceSize != 0. SourceBundle is the source that made
// it and must apply it (compared by identity).
class BundleAssetDifference
{
public:
    // No difference.
    explicit BundleAssetDifference(std::shared_ptr<IUpdatableBundle> sourceBundle);
    BundleAssetDifference(std::int64_t size, std::vector<std::string> diffAssetBundleNames,
                          std::shared_ptr<IUpdatableBundle> sourceBundle);
    // Every bundle of the catalog.
    BundleAssetDifference(const ContentCatalog& catalog, std::shared_ptr<IUpdatableBundle> sourceBundle);

    bool HasDifference() const { return _differenceSize != 0; }
    std::int64_t DifferenceSize() const { return _differenceSize; }
    const std::vector<std::string>& DifferenceBundleNames() const { return _differenceBundleNames; }
    const std::shared_ptr<IUpdatableBundle>& SourceBundle() const { return _sourceBundle; }

    // The server catalog the difference was computed from, when the source fetched it; its
    // update then installs exactly that catalog instead of fetching it again.
    const std::shared_ptr<const FetchedCatalog>& RemoteCatalog() const { return _remoteCatalog; }
    void SetRemoteCatalog(std::shared_ptr<const FetchedCatalog> catalog)
    {
        _remoteCatalog = std::move(catalog);
    }

    // The difference of a source from its two catalogs: with no local catalog every remote
    // bundle; else the remote bundles whose name the local one lacks or whose hash differs
    // (size and kind play no part). Throws CourierException when the local catalog names a
    // bundle twice.
    static BundleAssetDifference Compare(const ContentCatalog& remote, const ContentCatalog* local,
                                         std::shared_ptr<IUpdatableBundle> sourceBundle);

private:
    std::int64_t _differenceSize = 0;
    std::vector<std::string> _differenceBundleNames;
    std::shared_ptr<IUpdatableBundle> _sourceBundle;
    std::shared_ptr<const FetchedCatalog> _remoteCatalog;
};

} // namespace Courier
