#pragma once

#include <cmath>

namespace Tessel
{

// A 2-D position or direction in field units.
struct Vector2
{
    float x = 0;
    float y = 0;

    constexpr Vector2 operator+(Vector2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vector2 operator-(Vector2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vector2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr bool operator==(const Vector2&) const = default;

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // The unit vector of the same direction; the zero vector stays zero.
    Vector2 Normalized() const
    {
        float length = Magnitude();
        return length > 1e-5f ? Vector2{x / length, y / length} : Vector2{};
    }
    static Vector2 Lerp(Vector2 from, Vector2 to, float t) { return from + (to - from) * t; }
};

constexpr float SqrDistance(Vector2 a, Vector2 b)
{
    return (a - b).SqrMagnitude();
}

} // namespace Tessel
