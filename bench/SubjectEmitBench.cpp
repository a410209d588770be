// Emitting one value into a subject with 1,000 subscribers, against the floor of calling
// 1,000 std::function objects from a vector, both measured in the same iterations.
#include "engine/Subject.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <vector>

namespace
{
constexpr int Subscribers = 1000;

void SubjectEmit(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    long long sum = 0;
    Engine::Subject<int> subject;
    std::vector<Engine::Disposable> subscriptions;
    std::vector<std::function<void(const int&)>> reference;
    for (int i = 0; i < Subscribers; ++i)
    {
        subscriptions.push_back(subject.Subscribe([&sum](const int& v) { sum += v; }));
        reference.emplace_back([&sum](const int& v) { sum += v; });
    }

    std::chrono::duration<double> subjectTime{0};
    std::chrono::duration<double> referenceTime{0};
    int value = 1;
    for (auto _ : state)
    {
        const auto start = Clock::now();
        subject.OnNext(value);
        const auto middle = Clock::now();
        for (const auto& call : reference)
        {
            call(value);
        }
        const auto end = Clock::now();
        subjectTime += middle - start;
        referenceTime += end - middle;
        benchmark::DoNotOptimize(sum);
        ++value;
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["subject_ns"] = subjectTime.count() * 1e9 / iterations;
    state.counters["reference_ns"] = referenceTime.count() * 1e9 / iterations;
    state.counters["ratio"] = subjectTime.count() / referenceTime.count();
    for (auto& subscription : subscriptions)
    {
        subscription.Dispose();
    }
}
} // namespace

BENCHMARK(SubjectEmit);

BENCHMARK_MAIN();
