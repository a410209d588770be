/*
 * Turns a clip into bytes and back, and picks the picture for a time. FromBytes checks each length
 * against the bytes left before it reads, decodes the frames one by one and hands them to the
 * constructor, which checks the frame rate again for clips built directly. Encode writes the same
 * layout in the same order.
 */
#include "engine/Video/VideoClip.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace Engine
{

namespace
{

constexpr std::string_view Magic = "TVIDEO01";

// The lowest byte comes first, so the loop runs from the last byte down: 2C 01 00 00 gives 300.
// The caller makes sure that four bytes are there.
std::uint32_t ReadUint32(std::span<const std::byte> data, std::size_t offset)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | std::to_integer<std::uint32_t>(data[offset + i]);
    return value;
}

void WriteUint32(std::vector<std::byte>& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::byte>((value >> (8 * i)) & 0xFF));
}

} // namespace

VideoClip::VideoClip(std::string name, int frameRate, std::vector<std::shared_ptr<Texture2D>> frames)
    : Asset(std::move(name)), _frameRate(frameRate), _frames(std::move(frames))
{
    // Length divides by the frame rate, so zero must not get in. The name has been moved into the
    // base by now, hence Name().
    if (frameRate <= 0 || frameRate > 1000)
        throw std::invalid_argument("VideoClip " + Name() + ": frame rate out of range");
}

std::shared_ptr<VideoClip> VideoClip::FromBytes(std::string name, std::span<const std::byte> bytes)
{
    const auto fail = [&](const std::string& why)
    { return std::runtime_error("VideoClip " + name + ": " + why); };
    const std::size_t header = Magic.size() + 8;
    if (bytes.size() < header || std::memcmp(bytes.data(), Magic.data(), Magic.size()) != 0)
        throw fail("not a video file");
    const std::uint32_t frameRate = ReadUint32(bytes, Magic.size());
    const std::uint32_t count = ReadUint32(bytes, Magic.size() + 4);
    if (frameRate == 0 || frameRate > 1000)
        throw fail("frame rate out of range");
    if (count > MaxFrames)
        throw fail("too many frames");
    std::vector<std::shared_ptr<Texture2D>> frames;
    std::size_t offset = header;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        // The offset never exceeds bytes.size() here, so the subtraction cannot wrap below zero.
        if (bytes.size() - offset < 4)
            throw fail("file ends early");
        const std::size_t size = ReadUint32(bytes, offset);
        offset += 4;
        if (bytes.size() - offset < size)
            throw fail("file ends early");
        frames.push_back(Texture2D::FromPng(name + "#" + std::to_string(i), bytes.subspan(offset, size)));
        offset += size;
    }
    return std::make_shared<VideoClip>(std::move(name), static_cast<int>(frameRate), std::move(frames));
}

std::vector<std::byte> VideoClip::Encode() const
{
    std::vector<std::byte> out;
    for (char c : Magic)
        out.push_back(static_cast<std::byte>(c));
    WriteUint32(out, static_cast<std::uint32_t>(_frameRate));
    WriteUint32(out, static_cast<std::uint32_t>(_frames.size()));
    for (const auto& frame : _frames)
    {
        const auto png = frame->EncodePng();
        WriteUint32(out, static_cast<std::uint32_t>(png.size()));
        out.insert(out.end(), png.begin(), png.end());
    }
    return out;
}

std::shared_ptr<Texture2D> VideoClip::FrameAt(double seconds) const
{
    if (_frames.empty())
        return nullptr;
    // At 25 frames a second, 0.1 s gives 2.5 and so frame 2; negative times show frame 0.
    const double index = std::max(0.0, seconds) * _frameRate;
    return _frames[std::min(static_cast<std::size_t>(index), _frames.size() - 1)];
}

} // namespace Engine
