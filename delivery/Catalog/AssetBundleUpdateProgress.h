#pragma once

#include <cstdint>

namespace Courier
{

// Reported while a store update runs: files completed so far (from 1) of the files the update
// completes in all. (0, 0) is what an update reports when there is nothing it can do.
class AssetBundleUpdateProgress
{
public:
    AssetBundleUpdateProgress() = default;
    AssetBundleUpdateProgress(std::uint32_t completeUpdateAssetIndex, std::uint32_t updateAssetCount)
        : _completeUpdateAssetIndex(completeUpdateAssetIndex), _updateAssetCount(updateAssetCount)
    {
    }

    std::uint32_t CompleteUpdateAssetIndex() const { return _completeUpdateAssetIndex; }
    std::uint32_t UpdateAssetCount() const { return _updateAssetCount; }
    bool operator==(const AssetBundleUpdateProgress&) const = default;

private:
    std::uint32_t _completeUpdateAssetIndex = 0;
    std::uint32_t _updateAssetCount = 0;
};

} // namespace Courier
