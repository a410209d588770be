// Emitting one value into a subject with 1,000 subscribers, against calling 1,000
// std::function objects from a vector (the least any list of callbacks must do), in the same
// run: the ratio of the medians of the CPU time over five repetitions.

#include "engine/Streams/Subject.h"

#include "bench/support/RatioMain.h"

#include <functional>
#include <vector>

namespace
{
constexpr int SubscriberCount = 1000;

void BM_SubjectEmit(benchmark::State& state)
{
    long long sum = 0;
    Engine::Subject<int> subject;
    std::vector<Engine::Disposable> subscriptions;
    for (int i = 0; i < SubscriberCount; ++i)
    {
        subscriptions.push_back(subject.Subscribe([&sum](const int& v) { sum += v; }));
    }
    int value = 0;
    for (auto _ : state)
    {
        subject.OnNext(++value);
    }
    benchmark::DoNotOptimize(sum);
    for (auto& subscription : subscriptions)
    {
        subscription.Dispose();
    }
    state.SetItemsProcessed(state.iterations() * SubscriberCount);
}

void BM_FunctionVectorReference(benchmark::State& state)
{
    long long sum = 0;
    std::vector<std::function<void(const int&)>> callbacks;
    for (int i = 0; i < SubscriberCount; ++i)
    {
        callbacks.emplace_back([&sum](const int& v) { sum += v; });
    }
    int value = 0;
    for (auto _ : state)
    {
        ++value;
        for (const auto& callback : callbacks)
        {
            callback(value);
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * SubscriberCount);
}
} // namespace

BENCHMARK(BM_SubjectEmit)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FunctionVectorReference)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    return Tessel::Bench::RunWithRatios(
        argc, argv, {{"BM_SubjectEmit", "BM_FunctionVectorReference", Tessel::Bench::Compare::CpuTime}});
}
