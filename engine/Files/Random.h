#pragma once

#include <cstdint>

namespace Engine
{

// The process-wide uniform random generator. Seeded from the system at first use; tests and
// tools call InitState for repeatable runs. Main thread only.
class Random
{
public:
    static void InitState(std::uint32_t seed);
    // An integer in [min, max); min when max <= min.
    static int Range(int min, int max);
    // A float in [min, max].
    static float Range(float min, float max);
    // A float in [0, 1].
    static float Value();
};

} // namespace Engine
