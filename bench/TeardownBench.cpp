// Ending many things at once, at 5,000 and at 40,000 of them: stopping routines that wait,
// disposing per-frame subscriptions, and destroying root objects in one frame. The work per
// item must not grow with the count; each pair prints the CPU time per item at 40,000 over
// the time per item at 5,000 (goal: at most 1.5).

#include "engine/Core/FrameLoop.h"
#include "engine/Scenes/Component.h"
#include "engine/Scenes/GameObject.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/Streams/EveryUpdate.h"
#include "engine/Tasks/Routine.h"
#include "engine/Tasks/Waits.h"

#include "bench/support/RatioMain.h"

#include <memory>
#include <vector>

namespace
{
// The pairs in main spell these two counts out in the benchmark names, as in "/40000", so a
// changed count has to be changed there too.
constexpr int Small = 5000;
constexpr int Large = 40000;

// The condition is never true, so a started routine stays waiting until its handle is destroyed.
Engine::Routine WaitsForever()
{
    co_await Engine::WaitUntil([] { return false; });
}

class Idle : public Engine::Component
{
};

void BM_StopWaitingRoutines(benchmark::State& state)
{
    Engine::FrameLoop loop;
    const auto count = static_cast<int>(state.range(0));
    std::vector<Engine::Routine> routines;
    // clear() keeps the vector's capacity, so this one reservation serves every iteration.
    routines.reserve(count);
    for (auto _ : state)
    {
        state.PauseTiming();
        for (int i = 0; i < count; ++i)
        {
            routines.push_back(WaitsForever());
            routines.back().Start();
        }
        state.ResumeTiming();
        // Destroying the handles is what ends the routines here; starting them was done with the
        // timer paused.
        routines.clear();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_DisposeFrameSubscriptions(benchmark::State& state)
{
    Engine::FrameLoop loop;
    const auto count = static_cast<int>(state.range(0));
    // All subscriptions hang on this one stream, so the cost of removing one from among many shows
    // up in the time.
    auto everyUpdate = Engine::EveryUpdate();
    // The handles' own memory is made and freed outside the measurement.
    std::vector<Engine::Disposable> subscriptions;
    subscriptions.reserve(count);
    for (auto _ : state)
    {
        state.PauseTiming();
        for (int i = 0; i < count; ++i)
        {
            subscriptions.push_back(everyUpdate.Subscribe([](long) {}));
        }
        state.ResumeTiming();
        for (const auto& subscription : subscriptions)
        {
            subscription.Dispose();
        }
        state.PauseTiming();
        subscriptions.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_DestroyRootObjectsInOneFrame(benchmark::State& state)
{
    Engine::FrameLoop loop;
    Engine::SceneManager::CreateScene("Bench");
    const auto count = static_cast<int>(state.range(0));
    std::vector<std::shared_ptr<Engine::GameObject>> objects;
    objects.reserve(count);
    for (auto _ : state)
    {
        state.PauseTiming();
        for (int i = 0; i < count; ++i)
        {
            objects.push_back(Engine::GameObject::Create("Object"));
            objects.back()->AddComponent<Idle>();
        }
        // This frame runs untimed, so work the new objects cause in their first frame stays out of
        // the result.
        loop.RunFrame();
        state.ResumeTiming();
        for (const auto& object : objects)
        {
            Engine::Destroy(object);
        }
        // The timed part covers both the Destroy calls and the frame after them. The vector still
        // holds a shared pointer to each object, so their memory is not released before the
        // untimed clear() below.
        loop.RunFrame();
        state.PauseTiming();
        objects.clear();
        state.ResumeTiming();
    }
    // Counts objects, not iterations: 3 iterations at 5,000 give 15,000 items. The time per item
    // compared in main rests on this.
    state.SetItemsProcessed(state.iterations() * count);
}
} // namespace

BENCHMARK(BM_StopWaitingRoutines)->Arg(Small)->Arg(Large)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DisposeFrameSubscriptions)->Arg(Small)->Arg(Large)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DestroyRootObjectsInOneFrame)
    ->Arg(Small)
    ->Arg(Large)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    using Tessel::Bench::Compare;
    // In each pair the large count comes first and is measured against the small one. With 8 times
    // the items, linear work takes 8 times as long and gives a ratio near 1, while quadratic work
    // takes 64 times as long and gives about 8.
    return Tessel::Bench::RunWithRatios(
        argc, argv,
        {{"BM_StopWaitingRoutines/40000", "BM_StopWaitingRoutines/5000", Compare::CpuTimePerItem},
         {"BM_DisposeFrameSubscriptions/40000", "BM_DisposeFrameSubscriptions/5000", Compare::CpuTimePerItem},
         {"BM_DestroyRootObjectsInOneFrame/40000", "BM_DestroyRootObjectsInOneFrame/5000",
          Compare::CpuTimePerItem}});
}
