#pragma once

#include "delivery/Catalog/BundleAssetDifference.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Courier
{

// The differences of all updatable sources of one agent, one per source in source order (also
// those without difference). DifferenceCount is the number of files a full update completes:
// each entry's bundles plus its manifest and catalog.
class BundleAssetDifferenceAggregate
{
public:
    BundleAssetDifferenceAggregate() = default;
    explicit BundleAssetDifferenceAggregate(std::vector<BundleAssetDifference> differences);

    const std::vector<BundleAssetDifference>& Differences() const { return _differences; }
    void SetDifferences(std::vector<BundleAssetDifference> differences)
    {
        _differences = std::move(differences);
    }
    const std::vector<std::shared_ptr<IUpdatableBundle>>& SourceBundles() const { return _sourceBundles; }
    void SetSourceBundles(std::vector<std::shared_ptr<IUpdatableBundle>> sources)
    {
        _sourceBundles = std::move(sources);
    }

    bool HasDifference() const;
    std::int64_t DifferenceSize() const;
    int DifferenceCount() const;

private:
    std::vector<BundleAssetDifference> _differences;
    std::vector<std::shared_ptr<IUpdatableBundle>> _sourceBundles;
};

} // namespace Courier
