#pragma once

#include <cstdint>
#include <string>

namespace Courier
{

// One bundle of a content catalog: its file name relative to the source's root (may hold
// sub-folders), its content hash (an opaque text compared exactly), its size in bytes and
// whether it holds scenes.
class AssetBundleHeader
{
public:
    AssetBundleHeader(std::string assetBundleName, std::string hash, std::uint32_t size,
                      bool isStreamedSceneAssetBundle)
        : _assetBundleName(std::move(assetBundleName)), _hash(std::move(hash)), _size(size),
          _isStreamedSceneAssetBundle(isStreamedSceneAssetBundle)
    {
    }

    const std::string& AssetBundleName() const { return _assetBundleName; }
    const std::string& Hash() const { return _hash; }
    std::uint32_t Size() const { return _size; }
    bool IsStreamedSceneAssetBundle() const { return _isStreamedSceneAssetBundle; }

private:
    std::string _assetBundleName;
    std::string _hash;
    std::uint32_t _size;
    bool _isStreamedSceneAssetBundle;
};

} // namespace Courier
