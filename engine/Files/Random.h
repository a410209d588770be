#pragma once

#include <cstdint>
#include <memory>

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

    // While it lives, draws come from a generator of its own seeded with the seed; the
    // process-wide sequence goes on untouched afterwards (a simulation inside a running game).
    class Scope
    {
    public:
        explicit Scope(std::uint32_t seed);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        struct Saved;
        std::unique_ptr<Saved> _saved;
    };
};

} // namespace Engine
