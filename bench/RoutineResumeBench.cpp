// Resuming 10,000 routines that each wait one frame, against resuming 10,000 bare coroutine
// handles in a loop (the least any coroutine-based scheduler must do), in the same run.

#include "engine/Core/FrameLoop.h"
#include "engine/Tasks/Routine.h"
#include "engine/Tasks/Waits.h"

#include "bench/support/RatioMain.h"

#include <coroutine>
#include <vector>

namespace
{
constexpr int RoutineCount = 10000;

Engine::Routine EveryFrame(long* resumed)
{
    for (;;)
    {
        co_await Engine::NextFrame();
        ++*resumed;
    }
}

struct Bare
{
    struct promise_type
    {
        Bare get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
};

Bare BareLoop(long* resumed)
{
    for (;;)
    {
        co_await std::suspend_always{};
        ++*resumed;
    }
}

void BM_RoutinesOneFrame(benchmark::State& state)
{
    Engine::FrameLoop loop;
    long resumed = 0;
    std::vector<Engine::Routine> routines;
    for (int i = 0; i < RoutineCount; ++i)
    {
        routines.push_back(EveryFrame(&resumed));
        routines.back().Start();
    }
    for (auto _ : state)
    {
        loop.RunFrame();
    }
    benchmark::DoNotOptimize(resumed);
    state.SetItemsProcessed(state.iterations() * RoutineCount);
}

void BM_BareHandlesReference(benchmark::State& state)
{
    long resumed = 0;
    std::vector<Bare> coroutines;
    for (int i = 0; i < RoutineCount; ++i)
    {
        coroutines.push_back(BareLoop(&resumed));
    }
    for (auto _ : state)
    {
        for (auto& c : coroutines)
        {
            c.handle.resume();
        }
    }
    benchmark::DoNotOptimize(resumed);
    for (auto& c : coroutines)
    {
        c.handle.destroy();
    }
    state.SetItemsProcessed(state.iterations() * RoutineCount);
}
} // namespace

BENCHMARK(BM_RoutinesOneFrame);
BENCHMARK(BM_BareHandlesReference);

int main(int argc, char** argv)
{
    return Tessel::Bench::RunWithRatios(argc, argv, {{"BM_RoutinesOneFrame", "BM_BareHandlesReference"}});
}
