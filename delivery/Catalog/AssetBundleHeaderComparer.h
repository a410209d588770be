#pragma once

#include "delivery/Catalog/AssetBundleHeader.h"

#include <cstddef>

namespace Courier
{

// Equality of bundle headers for callers' containers: equal hash, size and name (the scene flag
// is not compared); the hash combines all four fields.
class AssetBundleHeaderComparer
{
public:
    bool Equals(const AssetBundleHeader& x, const AssetBundleHeader& y) const;
    std::size_t GetHashCode(const AssetBundleHeader& header) const;

    bool operator()(const AssetBundleHeader& x, const AssetBundleHeader& y) const { return Equals(x, y); }
    std::size_t operator()(const AssetBundleHeader& header) const { return GetHashCode(header); }
};

} // namespace Courier
