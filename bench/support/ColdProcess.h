#pragma once

// Runs programs as cold processes for a benchmark, started directly (or through the shell when
// asked) with their standard output on /dev/null, and counts what their processes used: the CPU
// time (user and system) and minor page faults per run, which the machine's other load disturbs
// less than the real time. The counters "cpu_ms" and "faults" go to the benchmark's state at the
// end.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace Tessel::Bench
{

class ColdProcess
{
public:
    explicit ColdProcess(benchmark::State& state) : _state(state) {}
    ~ColdProcess()
    {
        if (_runs > 0)
        {
            _state.counters["cpu_ms"] = _cpuMilliseconds / _runs;
            _state.counters["faults"] = _faults / _runs;
        }
    }
    ColdProcess(const ColdProcess&) = delete;
    ColdProcess& operator=(const ColdProcess&) = delete;

    // Runs the program (found on the PATH) with its arguments; true when it exits with 0.
    bool Run(const std::vector<std::string>& arguments)
    {
        std::vector<char*> argv;
        for (const auto& argument : arguments)
        {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        rusage before{};
        rusage after{};
        ::getrusage(RUSAGE_CHILDREN, &before);
        pid_t pid = 0;
        int status = -1;
        const bool started = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        if (started)
        {
            ::waitpid(pid, &status, 0);
        }
        ::getrusage(RUSAGE_CHILDREN, &after);
        _cpuMilliseconds += Milliseconds(after.ru_utime) + Milliseconds(after.ru_stime) -
                            Milliseconds(before.ru_utime) - Milliseconds(before.ru_stime);
        _faults += static_cast<double>(after.ru_minflt - before.ru_minflt);
        ++_runs;
        return started && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // Runs a command line through the shell (for its quoting and redirections); true when it
    // exits with 0.
    bool RunShell(const std::string& command) { return Run({"/bin/sh", "-c", command}); }

private:
    static double Milliseconds(const timeval& time)
    {
        return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
    }

    benchmark::State& _state;
    double _cpuMilliseconds = 0;
    double _faults = 0;
    int _runs = 0;
};

} // namespace Tessel::Bench
