#pragma once

#include <string>

namespace Courier
{

// One addressable asset of a content catalog: the logical path callers load it by, and the
// bundle that holds it. The path's last component, lower-cased, is its name in the bundle.
class ContentHeader
{
public:
    ContentHeader(std::string assetPath, std::string assetBundleName)
        : _assetPath(std::move(assetPath)), _assetBundleName(std::move(assetBundleName))
    {
    }

    const std::string& AssetPath() const { return _assetPath; }
    const std::string& AssetBundleName() const { return _assetBundleName; }

private:
    std::string _assetPath;
    std::string _assetBundleName;
};

} // namespace Courier
