#include "engine/Files/Random.h"

#include <random>

namespace Engine
{

namespace
{
std::mt19937& ProcessGenerator()
{
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

// The generator draws come from: the process-wide one unless a Scope is open.
std::mt19937*& Current()
{
    static std::mt19937* current = &ProcessGenerator();
    return current;
}

std::mt19937& Generator()
{
    return *Current();
}
} // namespace

struct Random::Scope::Saved
{
    std::mt19937 generator;
    std::mt19937* previous;
};

Random::Scope::Scope(std::uint32_t seed) : _saved(std::make_unique<Saved>(Saved{std::mt19937(seed), Current()}))
{
    Current() = &_saved->generator;
}

Random::Scope::~Scope()
{
    Current() = _saved->previous;
}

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
