/*
 * Provides small by-value vector arithmetic, where each operator returns a new vector and leaves
 * its operands unchanged.
 */
#pragma once

#include <cmath>

namespace Engine
{

// A 2-D vector of floats: positions and sizes in pixels or layout units.
struct Vector2
{
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vector2 operator+(Vector2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vector2 operator-(Vector2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vector2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vector2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    // Compares components exactly, so results that differ by rounding are unequal.
    constexpr bool operator==(const Vector2&) const = default;

    // Enough for comparing lengths without a square root: (3, 4) gives 25, and Magnitude gives 5.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
};

} // namespace Engine
