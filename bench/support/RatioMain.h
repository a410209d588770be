#pragma once

// A benchmark main that, after the usual console report, prints for each declared pair the
// ratio of the measured benchmark's time to its reference's time in the same run, in wall
// time and in the CPU time of the benchmark's thread:
//   int main(int argc, char** argv) { return Tessel::Bench::RunWithRatios(argc, argv, {{"BM_Ours", "BM_Reference"}}); }

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Tessel::Bench
{

struct RatioPair
{
    std::string measured;
    std::string reference;
};

class RecordingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const auto& run : runs)
        {
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
            {
                _times[run.run_name.function_name] = run.GetAdjustedRealTime();
                _cpuTimes[run.run_name.function_name] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    const std::map<std::string, double>& Times() const { return _times; }
    const std::map<std::string, double>& CpuTimes() const { return _cpuTimes; }

private:
    std::map<std::string, double> _times;
    std::map<std::string, double> _cpuTimes;
};

inline int RunWithRatios(int argc, char** argv, const std::vector<RatioPair>& pairs)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& pair : pairs)
    {
        auto measured = reporter.Times().find(pair.measured);
        auto reference = reporter.Times().find(pair.reference);
        if (measured != reporter.Times().end() && reference != reporter.Times().end() && reference->second > 0)
        {
            std::printf("ratio %s / %s = %.3f\n", pair.measured.c_str(), pair.reference.c_str(),
                        measured->second / reference->second);
            const double referenceCpu = reporter.CpuTimes().at(pair.reference);
            if (referenceCpu > 0)
            {
                std::printf("cpu ratio %s / %s = %.3f\n", pair.measured.c_str(), pair.reference.c_str(),
                            reporter.CpuTimes().at(pair.measured) / referenceCpu);
            }
        }
    }
    benchmark::Shutdown();
    return 0;
}

} // namespace Tessel::Bench
