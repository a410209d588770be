#include "delivery/Catalog/BundleAssetDifference.h"

#include "delivery/CourierException.h"

#include <map>

namespace Courier
{

BundleAssetDifference::BundleAssetDifference(std::shared_ptr<IUpdatableBundle> sourceBundle)
    : _sourceBundle(std::move(sourceBundle))
{
}

BundleAssetDifference::BundleAssetDifference(std::int64_t size, std::vector<std::string> diffAssetBundleNames,
                                             std::shared_ptr<IUpdatableBundle> sourceBundle)
    : _differenceSize(size), _differenceBundleNames(std::move(diffAssetBundleNames)),
      _sourceBundle(std::move(sourceBundle))
{
}

BundleAssetDifference::BundleAssetDifference(const ContentCatalog& catalog,
                                             std::shared_ptr<IUpdatableBundle> sourceBundle)
    : _sourceBundle(std::move(sourceBundle))
{
    for (const auto& header : catalog.AssetBundleHeaders())
    {
        _differenceSize += header.Size();
        _differenceBundleNames.push_back(header.AssetBundleName());
    }
}

BundleAssetDifference BundleAssetDifference::Compare(const ContentCatalog& remote,
                                                     const ContentCatalog* local,
                                                     std::shared_ptr<IUpdatableBundle> sourceBundle)
{
    if (!local)
    {
        return BundleAssetDifference(remote, std::move(sourceBundle));
    }
    std::map<std::string, std::string> localHashes;
    for (const auto& header : local->AssetBundleHeaders())
    {
        if (!localHashes.emplace(header.AssetBundleName(), header.Hash()).second)
        {
            throw CourierException("An item with the same key has already been added. Key: " +
                                   header.AssetBundleName());
        }
    }
    std::int64_t size = 0;
    std::vector<std::string> names;
    for (const auto& header : remote.AssetBundleHeaders())
    {
        auto found = localHashes.find(header.AssetBundleName());
        if (found == localHashes.end() || found->second != header.Hash())
        {
            size += header.Size();
            names.push_back(header.AssetBundleName());
        }
    }
    if (names.empty())
    {
        return BundleAssetDifference(std::move(sourceBundle));
    }
    return BundleAssetDifference(size, std::move(names), std::move(sourceBundle));
}

} // namespace Courier
