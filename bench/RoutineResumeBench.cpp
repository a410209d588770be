// Resuming 10,000 routines that each wait one frame, against the least a frame-driven
// scheduler must do for the same work (the reference): coroutines that put their handle on
// a next-frame queue when they wait, and a frame that takes the queue and resumes each, in
// the same run. Goal: routine resumption within 2 times the reference.

#include "engine/Core/FrameLoop.h"
#include "engine/Tasks/Routine.h"
#include "engine/Tasks/Waits.h"

#include "bench/support/RatioMain.h"

#include <coroutine>
#include <utility>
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

// The reference scheduler: a queue of the handles that wait for the next frame.
struct NextFrameQueue
{
    std::vector<std::coroutine_handle<>> waiting;
    std::vector<std::coroutine_handle<>> resuming;

    void RunFrame()
    {
        std::swap(waiting, resuming);
        for (auto handle : resuming)
        {
            handle.resume();
        }
        resuming.clear();
    }
};

struct QueuedNextFrame
{
    NextFrameQueue& queue;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const { queue.waiting.push_back(handle); }
    void await_resume() const noexcept {}
};

struct QueuedCoroutine
{
    struct promise_type
    {
        QueuedCoroutine get_return_object()
        {
            return {std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
};

QueuedCoroutine QueuedEveryFrame(NextFrameQueue* queue, long* resumed)
{
    for (;;)
    {
        co_await QueuedNextFrame{*queue};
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

void BM_NextFrameQueueReference(benchmark::State& state)
{
    NextFrameQueue queue;
    long resumed = 0;
    std::vector<QueuedCoroutine> coroutines;
    for (int i = 0; i < RoutineCount; ++i)
    {
        coroutines.push_back(QueuedEveryFrame(&queue, &resumed));
    }
    for (auto _ : state)
    {
        queue.RunFrame();
    }
    benchmark::DoNotOptimize(resumed);
    for (auto& coroutine : coroutines)
    {
        coroutine.handle.destroy();
    }
    state.SetItemsProcessed(state.iterations() * RoutineCount);
}
} // namespace

BENCHMARK(BM_RoutinesOneFrame)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_NextFrameQueueReference)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    return Tessel::Bench::RunWithRatios(
        argc, argv, {{"BM_RoutinesOneFrame", "BM_NextFrameQueueReference", Tessel::Bench::Compare::CpuTime}});
}
