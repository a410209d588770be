#include "delivery/Catalog/BundleAssetDifferenceAggregate.h"

namespace Courier
{

BundleAssetDifferenceAggregate::BundleAssetDifferenceAggregate(std::vector<BundleAssetDifference> differences)
    : _differences(std::move(differences))
{
    for (const auto& difference : _differences)
    {
        _sourceBundles.push_back(difference.SourceBundle());
    }
}

bool BundleAssetDifferenceAggregate::HasDifference() const
{
    for (const auto& difference : _differences)
    {
        if (difference.HasDifference())
        {
            return true;
        }
    }
    return false;
}

std::int64_t BundleAssetDifferenceAggregate::DifferenceSize() const
{
    std::int64_t size = 0;
    for (const auto& difference : _differences)
    {
        size += difference.DifferenceSize();
    }
    return size;
}

int BundleAssetDifferenceAggregate::DifferenceCount() const
{
    int count = 0;
    for (const auto& difference : _differences)
    {
        count += static_cast<int>(difference.DifferenceBundleNames().size()) + 2;
    }
    return count;
}

} // namespace Courier
