#include "engine/Files/Random.h"

#include <random>

namespace Engine
{

namespace
{
std::mt19937& Generator()
{
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}
} // namespace

void Random::InitState(std::uint32_t seed)
{
    Generator().seed(seed);
}

int Random::Range(int min, int max)
{
    if (max <= min)
    {
        return min;
    }
    return std::uniform_int_distribution<int>(min, max - 1)(Generator());
}

float Random::Range(float min, float max)
{
    if (max <= min)
    {
        return min;
    }
    // Draw on the closed interval: both bounds can come out.
    auto unit = static_cast<double>(Generator()()) / static_cast<double>(std::mt19937::max());
    return static_cast<float>(min + (max - min) * unit);
}

float Random::Value()
{
    return Range(0.0f, 1.0f);
}

} // namespace Engine
