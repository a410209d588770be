#include "delivery/Catalog/AssetBundleHeaderComparer.h"

#include <functional>

namespace Courier
{

bool AssetBundleHeaderComparer::Equals(const AssetBundleHeader& x, const AssetBundleHeader& y) const
{
    return x.Hash() == y.Hash() && x.Size() == y.Size() && x.AssetBundleName() == y.AssetBundleName();
}

std::size_t AssetBundleHeaderComparer::GetHashCode(const AssetBundleHeader& header) const
{
    std::size_t hash = std::hash<std::string>{}(header.AssetBundleName());
    auto mix = [&hash](std::size_t value)
    { hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2); };
    mix(std::hash<std::string>{}(header.Hash()));
    mix(header.Size());
    mix(header.IsStreamedSceneAssetBundle() ? 1 : 0);
    return hash;
}

} // namespace Courier
