#pragma once

#include "delivery/Build/DescriptionReader.h"
#include "delivery/Build/PictureDescription.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace Courier
{

// A generated video: pictures of one size shown at a frame rate.
//
// Description (a "<path>.video.json" file):
//   {"frameRate": 4, "frames": [{"size": [48, 32], "layers": [...]}, ...]}
// Each frame is a picture description (PictureDescription.h). 1 to 60 frames a second, 1 to
// 240 frames, all of the same size, with at most 16 M pixels together, whose layers touch at
// most 64 M pixels together.
struct VideoDescription
{
    static constexpr int MaxFrameRate = 60;
    static constexpr std::size_t MaxFrames = 240;
    static constexpr long long MaxPixels = 16LL * 1024 * 1024;

    int frameRate = 1;
    std::vector<PictureDescription> frames;

    // Reads and checks a description; throws CourierException naming the asset and the fault.
    static VideoDescription Read(const nlohmann::json& description, const DescriptionReader& reader);
};

} // namespace Courier
