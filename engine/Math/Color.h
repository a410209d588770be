/*
 * Defines a colour as four floats that default to opaque white, with exact comparison and a few
 * ready-made values.
 */
#pragma once

#include <cstdint>

namespace Engine
{

// A colour with components in [0, 1].
struct Color
{
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Alpha 0 makes this transparent, unlike Black.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // From 8-bit components.
    static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255)
    {
        // Dividing by 255 maps the full byte range onto [0, 1]: 0 gives 0, 51 gives 0.2 and 255
        // gives 1.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
};

} // namespace Engine
