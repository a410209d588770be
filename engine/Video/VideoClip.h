#pragma once

#include "engine/Assets/Asset.h"
#include "engine/Assets/Texture2D.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine
{

// A video held as pictures shown at a fixed frame rate. The stand-in's file format is
// "TVIDEO01", then the frame rate and the frame count as 32-bit little-endian numbers, then
// each frame as a 32-bit byte count and that many bytes of PNG. Main thread only.
class VideoClip final : public Asset
{
public:
    VideoClip(std::string name, int frameRate, std::vector<std::shared_ptr<Texture2D>> frames);

    // Reads the format above. Throws std::runtime_error naming the clip when the bytes are not
    // such a file, a frame is not a readable PNG, or it holds more than MaxFrames frames.
    static std::shared_ptr<VideoClip> FromBytes(std::string name, std::span<const std::byte> bytes);

    std::vector<std::byte> Encode() const;

    static constexpr std::size_t MaxFrames = 100000;

    int FrameRate() const { return _frameRate; }
    std::size_t FrameCount() const { return _frames.size(); }
    // Seconds: FrameCount() / FrameRate().
    double Length() const { return static_cast<double>(_frames.size()) / _frameRate; }
    // The picture shown at the time in seconds (the last one past the end; empty for no frames).
    std::shared_ptr<Texture2D> FrameAt(double seconds) const;
    const std::vector<std::shared_ptr<Texture2D>>& Frames() const { return _frames; }

private:
    int _frameRate;
    std::vector<std::shared_ptr<Texture2D>> _frames;
};

} // namespace Engine
