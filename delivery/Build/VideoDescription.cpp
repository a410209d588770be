#include "delivery/Build/VideoDescription.h"

#include <fmt/format.h>

namespace Courier
{

VideoDescription VideoDescription::Read(const nlohmann::json& description, const DescriptionReader& reader)
{
    reader.Object(description);
    VideoDescription video;
    video.frameRate = reader.Integer(description, "frameRate", 1, MaxFrameRate);
    const auto& frames = reader.Array(description, "frames", MaxFrames);
    long long pixels = 0;
    long long painted = 0;
    for (std::size_t i = 0; i < frames.size(); ++i)
    {
        auto frameReader = reader.Within(fmt::format("frame {}", i + 1));
        video.frames.push_back(PictureDescription::Read(frames[i], frameReader));
        const auto& frame = video.frames.back();
        if (frame.width != video.frames.front().width || frame.height != video.frames.front().height)
        {
            frameReader.Fail("every frame must have the size of the first");
        }
        pixels += static_cast<long long>(frame.width) * frame.height;
        painted += frame.PaintedPixels();
        if (pixels > MaxPixels)
        {
            reader.Fail(fmt::format("the frames hold more than {} pixels", MaxPixels));
        }
        if (painted > PictureDescription::MaxPaintedPixels)
        {
            reader.Fail(fmt::format("the frames' layers cover more than {} pixels",
                                    PictureDescription::MaxPaintedPixels));
        }
    }
    return video;
}

} // namespace Courier
