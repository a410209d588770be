#pragma once

#include "engine/Assets/Asset.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine
{

// A picture held as 8-bit RGBA pixels, row by row from the top. Read from and written to PNG
// (libpng), so bundles, built-in resources and screenshots share one format. Main thread only,
// like every asset.
class Texture2D final : public Asset
{
public:
    Texture2D(std::string name, int width, int height, std::vector<std::uint8_t> rgba);

    // Decodes a PNG file's bytes (any bit depth and colour type, turned into RGBA8). Throws
    // std::runtime_error naming the texture when the bytes are not a readable PNG or the
    // picture is larger than MaxSide on a side.
    static std::shared_ptr<Texture2D> FromPng(std::string name, std::span<const std::byte> png);

    // The picture as PNG bytes (RGBA8, no interlace); the same pixels give the same bytes.
    std::vector<std::byte> EncodePng() const;

    static constexpr int MaxSide = 16384;

    int Width() const { return _width; }
    int Height() const { return _height; }
    // Width() * Height() * 4 bytes.
    const std::vector<std::uint8_t>& Pixels() const { return _rgba; }
    std::vector<std::uint8_t>& MutablePixels() { return _rgba; }

private:
    int _width;
    int _height;
    std::vector<std::uint8_t> _rgba;
};

} // namespace Engine
