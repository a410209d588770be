// A warm start (the launch and initialise phases on a data folder that a cold start filled, so
// nothing is downloaded) against the development server over loopback, and, in the same run,
// the same I/O done plainly with the project's clients: the database opened and the player
// records read, the version master file downloaded and imported, login, the user information,
// the migration self-check. Afterwards the slowest steps of the warm start, each the mean time
// from the log line before it to its own line.
//
// Then cold starts (registration, the four master files of the sample data with its generated
// rows, the content download) into fresh data folders: the median time of five, the part of it
// from the first master download to the synchronisation's end, and the database's size after it
// (a data migration needs 512,000 bytes at least).

#include "bench/support/RatioMain.h"
#include "tools/devserver/tests/support/ServerProcess.h"

#include "game/Scenes/GameScenes.h"
#include "game/Scenes/SceneNames.h"
#include "game/Start/BootScript.h"
#include "game/Start/TesselApplicationStarter.h"

#include "data/DataModel.h"
#include "data/MasterAPI.h"
#include "data/MasterImporter.h"
#include "server_client/VantorClient.h"
#include "server_client/VantorSettings.h"
#include "services/Account/PlayerAccountService.h"
#include "services/Migration/DataMigrationClient.h"
#include "services/Migration/DataMigrationConfig.h"

#include "engine/Core/FrameLoop.h"
#include "engine/Files/Paths.h"
#include "engine/Files/Settings.h"
#include "engine/Log/Log.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/Tasks/RunningTask.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using namespace Tessel;
using Clock = std::chrono::steady_clock;

// Frames run in real time with no pause between them, so time-outs keep their meaning.
constexpr double FramesPerSecond = 1e6;

void RunUntil(Engine::FrameLoop& loop, const std::function<bool()>& done)
{
    Engine::RealTimeDriver(loop, FramesPerSecond).Run([&] { return !done(); });
}

template <typename T> T Await(Engine::FrameLoop& loop, Engine::Task<T> task)
{
    auto running = Engine::StartTask(std::move(task));
    RunUntil(loop, [&] { return running.IsDone(); });
    // Moved out: some results (an opened master archive) cannot be copied.
    return std::move(running.Result());
}

// The process logger while a start runs: keeps each line with its time, prints nothing.
class TimedLog final : public Engine::ILogger
{
public:
    void Write(Engine::LogType, std::string_view message) override
    {
        lines.push_back({std::string(message), Clock::now()});
    }
    struct Line
    {
        std::string message;
        Clock::time_point at;
    };
    std::vector<Line> lines;
};

// The development server with the sample content, the settings pointing at it and a data folder
// that one cold start (registration, master files, content download) filled.
class Environment
{
public:
    static Environment& Instance()
    {
        static Environment environment;
        return environment;
    }
    ~Environment()
    {
        _process->Stop(SIGTERM);
        std::filesystem::remove_all(_folder);
    }

private:
    Environment()
    {
        char folder[] = "/tmp/tessel-startup-bench-XXXXXX";
        if (!mkdtemp(folder))
        {
            throw std::runtime_error("no temporary folder");
        }
        _folder = folder;
        _process = std::make_unique<ServerProcess>(
            std::vector<std::string>{"--port", "0", "--state", (_folder / "server.db").string(), "--content",
                                     std::string(TESSEL_BINARY_DIR) + "/content"});
        const int port = _process->ReadPort();
        if (port <= 0)
        {
            throw std::runtime_error("tessel-devserver did not start: " + _process->ErrorOutput());
        }
        const auto url = "http://127.0.0.1:" + std::to_string(port);
        Engine::Paths::SetPersistentDataPath(_folder / "data");
        Engine::Paths::SetTemporaryCachePath(_folder / "cache");
        Engine::Paths::SetPackagePath(std::string(TESSEL_BINARY_DIR) + "/content/package");
        auto& settings = Engine::Settings::Instance();
        settings.Set("server.baseUrl", url);
        settings.Set("server.timeoutSeconds", 30);
        settings.Set("master.baseUrl", url + "/content/master/");
        settings.Set("delivery.cdnBaseUrl", url + "/content");
        ColdStart();
    }

public:
    // A cold start into the data folder of the current paths; the lines it logged, with times.
    static std::shared_ptr<TimedLog> ColdStart()
    {
        auto log = std::make_shared<TimedLog>();
        const auto previous = Engine::Log::SetLogger(log);
        {
            Engine::FrameLoop loop;
            GameScenes::Register();
            Engine::SceneManager::LoadSceneAsync(SceneNames::Title, Engine::LoadSceneMode::Single);
            BootScript script(true);
            RunUntil(loop,
                     [&]
                     {
                         script.Step();
                         return script.Result() != BootScript::Outcome::Running;
                     });
            TesselApplicationStarter::Shutdown();
            if (script.Result() != BootScript::Outcome::Completed)
            {
                throw std::runtime_error("the cold start failed: " + script.FailureMessage());
            }
        }
        Engine::Log::SetLogger(previous);
        return log;
    }

    const std::filesystem::path& Folder() const { return _folder; }

private:
    std::filesystem::path _folder;
    std::unique_ptr<ServerProcess> _process;
};

// Mean milliseconds from the line before to each line, over every warm start of the run.
std::map<std::string, std::pair<double, int>> stepTimes;

// A line as the name of its step: its first 80 bytes with every run of digits as one '#', so
// the lines of one call (ports, sizes, elapsed times) count as one step.
std::string StepName(const std::string& message)
{
    std::string name;
    for (const char c : message.substr(0, 80))
    {
        const bool digit = c >= '0' && c <= '9';
        if (!digit)
        {
            name += c;
        }
        else if (name.empty() || name.back() != '#')
        {
            name += '#';
        }
    }
    return name;
}

void RecordSteps(const TimedLog& log, Clock::time_point start)
{
    auto previous = start;
    for (const auto& line : log.lines)
    {
        auto& [total, count] = stepTimes[StepName(line.message)];
        total += std::chrono::duration<double, std::milli>(line.at - previous).count();
        ++count;
        previous = line.at;
    }
}

void BM_WarmStart(benchmark::State& state)
{
    Environment::Instance();
    for (auto _ : state)
    {
        auto log = std::make_shared<TimedLog>();
        const auto previous = Engine::Log::SetLogger(log);
        const auto start = Clock::now();
        {
            Engine::FrameLoop loop;
            // The objects launch creates go to the active scene.
            Engine::SceneManager::CreateScene("WarmStart");
            auto starter = TesselApplicationStarter::Starter::Instance();
            bool launched = false;
            bool initialized = false;
            std::exception_ptr failure;
            const auto onError = [&](std::exception_ptr error) { failure = error; };
            auto launch = starter->Launch().Subscribe([](const ZQ::SceneLoom::StartStatus&) {}, onError,
                                                      [&] { launched = true; });
            RunUntil(loop, [&] { return launched || failure; });
            auto initialize = starter->Initialize().Subscribe([](const ZQ::SceneLoom::StartStatus&) {},
                                                              onError, [&] { initialized = true; });
            RunUntil(loop, [&] { return initialized || failure; });
            launch.Dispose();
            initialize.Dispose();
            TesselApplicationStarter::Shutdown();
            if (failure)
            {
                std::rethrow_exception(failure);
            }
        }
        Engine::Log::SetLogger(previous);
        RecordSteps(*log, start);
    }
}
// Medians of five runs each: single database opens and imports now and then take many times
// their usual time on a loaded machine.
BENCHMARK(BM_WarmStart)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly();

void BM_StartupIo(benchmark::State& state)
{
    Environment::Instance();
    for (auto _ : state)
    {
        auto log = std::make_shared<TimedLog>();
        const auto previous = Engine::Log::SetLogger(log);
        {
            Engine::FrameLoop loop;
            auto& model = DataModel::Instance();
            model.ConnectDB();
            auto& players = DataModel::PlayerCacheInstance();
            players.LoadAll();

            const auto version = Await(loop, DataModel::FetchMaster(MasterAPI().Version()));
            MasterImporter(model.Store(), model.Metas()).Import(MasterFile::Version, version);

            Await(loop, ZQ::Vantor::VantorClient::Setup(
                            ZQ::Vantor::VantorSettings::CreateConfig(Engine::Log::Logger()),
                            PlayerAccountService::UserId(), PlayerAccountService::LoginToken()));
            const auto profile = Await(loop, ZQ::Vantor::VantorClient::FetchUserInformation(
                                                 ZQ::Vantor::Domain::FetchUserInformationRequest(0)));
            DataMigrationClient::Setup(DataMigrationConfig::DefaultClientConfig(),
                                       profile.DisplayableUserId(), [] {});
            Await(loop, DataMigrationClient::ValidateSelfMigrationCount());
            players.Clear();
            model.Close();
        }
        Engine::Log::SetLogger(previous);
    }
}
BENCHMARK(BM_StartupIo)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly();

// A cold start into a fresh data folder: its milliseconds, those of its master-data
// synchronisation (from the first master file's "Total bytes" line to the end of the
// synchronisation) and the size of its database.
struct ColdStartTimes
{
    double total = 0;
    double masterSync = 0;
    std::uintmax_t databaseBytes = 0;
};

ColdStartTimes MeasureColdStart(int run)
{
    auto& environment = Environment::Instance();
    const auto folder = environment.Folder() / ("cold-" + std::to_string(run));
    Engine::Paths::SetPersistentDataPath(folder / "data");
    Engine::Paths::SetTemporaryCachePath(folder / "cache");
    const auto start = Clock::now();
    const auto log = Environment::ColdStart();
    ColdStartTimes times;
    times.total = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::optional<Clock::time_point> syncStart;
    for (const auto& line : log->lines)
    {
        if (!syncStart && line.message.starts_with("Total bytes: "))
        {
            syncStart = line.at;
        }
        if (syncStart && line.message == "TesselApplicationStarter complete SyncMasterData")
        {
            times.masterSync = std::chrono::duration<double, std::milli>(line.at - *syncStart).count();
        }
    }
    times.databaseBytes = std::filesystem::file_size(folder / "data" / "Master.db");
    Engine::Paths::SetPersistentDataPath(environment.Folder() / "data");
    Engine::Paths::SetTemporaryCachePath(environment.Folder() / "cache");
    return times;
}

void PrintColdStarts(int count)
{
    std::vector<ColdStartTimes> runs;
    for (int run = 0; run < count; ++run)
    {
        runs.push_back(MeasureColdStart(run));
    }
    const auto median = [&](auto member)
    {
        std::vector<double> values;
        for (const auto& times : runs)
        {
            values.push_back(static_cast<double>(times.*member));
        }
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    std::printf("cold start (median of %d): %.1f ms, of which the master-data synchronisation %.1f ms; "
                "database after it: %.0f bytes (a migration needs 512000)\n",
                count, median(&ColdStartTimes::total), median(&ColdStartTimes::masterSync),
                median(&ColdStartTimes::databaseBytes));
}

void PrintSlowestSteps(std::size_t count)
{
    std::vector<std::pair<double, std::string>> means;
    for (const auto& [line, time] : stepTimes)
    {
        means.emplace_back(time.first / time.second, line);
    }
    std::sort(means.rbegin(), means.rend());
    std::printf("slowest steps of the warm start (mean ms from the line before to the line):\n");
    for (std::size_t i = 0; i < std::min(count, means.size()); ++i)
    {
        std::printf("  %8.3f  %s\n", means[i].first, means[i].second.c_str());
    }
}

} // namespace

int main(int argc, char** argv)
{
    const int result = Tessel::Bench::RunWithRatios(argc, argv, {{"BM_WarmStart", "BM_StartupIo"}});
    PrintSlowestSteps(6);
    PrintColdStarts(5);
    return result;
}
