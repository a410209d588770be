// The cost of one frame: with nothing to do, and with 1,000 active components whose Update
// is empty, against 1,000 virtual calls made directly (the reference, measured in the same
// run). Prints the ratios after the table.

#include "engine/Component.h"
#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int ComponentCount = 1000;

// Does nothing, in a way the compiler may not remove: otherwise the reference loop below
// is optimised away and measures nothing.
inline void Nothing()
{
    asm volatile("");
}

class EmptyUpdate : public Engine::Component
{
protected:
    void Update() override { Nothing(); }
};

// The reference: an interface with an empty virtual Update, called in a plain loop.
class IUpdatable
{
public:
    virtual ~IUpdatable() = default;
    virtual void Update() = 0;
};

class EmptyUpdatable : public IUpdatable
{
public:
    [[gnu::noinline]] void Update() override { Nothing(); }
};

void EmptyFrame(benchmark::State& state)
{
    Engine::FrameLoop loop;
    for (auto _ : state)
    {
        loop.RunFrame();
    }
}

void FrameWithComponents(benchmark::State& state)
{
    Engine::FrameLoop loop;
    Engine::SceneManager::CreateScene("Bench");
    for (int i = 0; i < ComponentCount; ++i)
    {
        Engine::GameObject::Create("Object")->AddComponent<EmptyUpdate>();
    }
    loop.RunFrame(); // every Start runs here, outside the measurement
    for (auto _ : state)
    {
        loop.RunFrame();
    }
}

void DirectVirtualCalls(benchmark::State& state)
{
    std::vector<std::unique_ptr<IUpdatable>> items;
    for (int i = 0; i < ComponentCount; ++i)
    {
        items.push_back(std::make_unique<EmptyUpdatable>());
    }
    for (auto _ : state)
    {
        for (const auto& item : items)
        {
            item->Update();
        }
        benchmark::ClobberMemory();
    }
}

BENCHMARK(EmptyFrame);
BENCHMARK(FrameWithComponents);
BENCHMARK(DirectVirtualCalls);

// The console table, plus the time of each benchmark for the ratios.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        for (const auto& run : reports)
        {
            if (run.run_type == Run::RT_Iteration)
            {
                _nanoseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
    }

    void PrintRatios() const
    {
        auto empty = Find("EmptyFrame");
        auto components = Find("FrameWithComponents");
        auto reference = Find("DirectVirtualCalls");
        if (empty <= 0 || components <= 0 || reference <= 0)
        {
            return;
        }
        // The frame calls Update and LateUpdate of every component: twice as many calls.
        fmt::print("\nframe with {} components / {} direct virtual calls: {:.2f}x\n", ComponentCount,
                   ComponentCount, components / reference);
        fmt::print("component updates alone (frame minus empty frame) / direct calls: {:.2f}x\n",
                   (components - empty) / reference);
        fmt::print("empty frame: {:.0f} ns\n", empty);
    }

private:
    double Find(const std::string& name) const
    {
        auto found = _nanoseconds.find(name);
        return found == _nanoseconds.end() ? 0 : found->second;
    }

    std::map<std::string, double> _nanoseconds;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
