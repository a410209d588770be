#pragma once

// A benchmark main that, after the usual console report, prints for each declared pair the
// ratio of the measured benchmark's time to its reference's time in the same run (the
// median when the benchmark runs repetitions):
//   int main(int argc, char** argv) { return Tessel::Bench::RunWithRatios(argc, argv, {{"BM_Ours",
//   "BM_Reference"}}); }
// A pair compares real time by default, CPU time with Compare::CpuTime, or the CPU time per
// processed item (SetItemsProcessed) with Compare::CpuTimePerItem, for the same work at two
// sizes. A benchmark with arguments is named with them ("BM_Stop/40000"). Colours are used
// only on a terminal, unless --benchmark_color says otherwise.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Tessel::Bench
{

enum class Compare
{
    Time,
    CpuTime,
    CpuTimePerItem,
};

struct RatioPair
{
    std::string measured;
    std::string reference;
    Compare compare = Compare::Time;
};

class RecordingReporter : public benchmark::ConsoleReporter
{
public:
    RecordingReporter() : RecordingReporter(OO_None) {}
    explicit RecordingReporter(OutputOptions options) : benchmark::ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const auto& run : runs)
        {
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
            {
                auto name = run.run_name.function_name;
                if (!run.run_name.args.empty())
                {
                    name += "/" + run.run_name.args;
                }
                auto items = run.counters.find("items_per_second");
                _results[name] = Result{run.GetAdjustedRealTime(), run.GetAdjustedCPUTime(),
                                        items == run.counters.end() ? 0.0 : items->second.value};
                _times[name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Real time per iteration by benchmark name, in the benchmark's time unit.
    const std::map<std::string, double>& Times() const { return _times; }

    // What the pair compares; 0 when the benchmark did not run.
    double Measure(const std::string& name, Compare compare) const
    {
        auto found = _results.find(name);
        if (found == _results.end())
        {
            return 0;
        }
        switch (compare)
        {
        case Compare::Time:
            return found->second.realTime;
        case Compare::CpuTime:
            return found->second.cpuTime;
        case Compare::CpuTimePerItem:
            return found->second.itemsPerSecond > 0 ? 1.0 / found->second.itemsPerSecond : 0;
        }
        return 0;
    }

private:
    struct Result
    {
        double realTime;
        double cpuTime;
        double itemsPerSecond;
    };
    std::map<std::string, Result> _results;
    std::map<std::string, double> _times;
};

// The console options the flags ask for: colour on a terminal (or as --benchmark_color
// says), tabular counters with --benchmark_counters_tabular.
inline benchmark::ConsoleReporter::OutputOptions ConsoleOptions(int argc, char** argv)
{
    bool colour = ::isatty(STDOUT_FILENO) != 0;
    bool tabular = false;
    auto isTrue = [](std::string_view value) { return value == "true" || value == "yes" || value == "1"; };
    for (int i = 1; i < argc; ++i)
    {
        std::string_view argument = argv[i];
        constexpr std::string_view colourFlag = "--benchmark_color=";
        constexpr std::string_view tabularFlag = "--benchmark_counters_tabular=";
        if (argument.starts_with(colourFlag) && argument.substr(colourFlag.size()) != "auto")
        {
            colour = isTrue(argument.substr(colourFlag.size()));
        }
        else if (argument.starts_with(tabularFlag))
        {
            tabular = isTrue(argument.substr(tabularFlag.size()));
        }
    }
    return static_cast<benchmark::ConsoleReporter::OutputOptions>(
        (colour ? benchmark::ConsoleReporter::OO_Color : benchmark::ConsoleReporter::OO_None) |
        (tabular ? benchmark::ConsoleReporter::OO_Tabular : benchmark::ConsoleReporter::OO_None));
}

inline int RunWithRatios(int argc, char** argv, const std::vector<RatioPair>& pairs)
{
    auto options = ConsoleOptions(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    RecordingReporter reporter(options);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& pair : pairs)
    {
        auto measured = reporter.Measure(pair.measured, pair.compare);
        auto reference = reporter.Measure(pair.reference, pair.compare);
        if (measured > 0 && reference > 0)
        {
            const char* what = pair.compare == Compare::CpuTimePerItem ? " (CPU time per item)"
                               : pair.compare == Compare::CpuTime      ? " (CPU time)"
                                                                       : "";
            std::printf("ratio %s / %s%s = %.3f\n", pair.measured.c_str(), pair.reference.c_str(), what,
                        measured / reference);
        }
    }
    benchmark::Shutdown();
    return 0;
}

// RunWithRatios with the runs of all benchmarks randomly interleaved (each repetition in turn),
// so that a burst of other programs' load spreads over both sides of a pair instead of moving
// one side's median. A --benchmark_enable_random_interleaving flag given still decides.
inline int RunInterleavedWithRatios(int argc, char** argv, const std::vector<RatioPair>& pairs)
{
    std::vector<char*> arguments{argv[0], const_cast<char*>("--benchmark_enable_random_interleaving=true")};
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    arguments.push_back(nullptr);
    return RunWithRatios(static_cast<int>(arguments.size()) - 1, arguments.data(), pairs);
}

} // namespace Tessel::Bench
