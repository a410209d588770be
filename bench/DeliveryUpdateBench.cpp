// `tessel content update` of 40 bundles of 256 KiB and 4 of 8 MiB (plus a small second source,
// and each source's manifest and catalog) from the development server over loopback, against
// `curl --parallel --parallel-max 3` fetching the same files into a folder, both started as cold
// processes in the same run. Before each round the data folder is put back to its state after
// `tessel master sync` (outside the timer). Prints the ratio (goal: at most 1.2), and that of
// the same command with nothing to download, its start-up's share. Each command also reports
// the CPU time (user and system) and minor page faults of its processes per run, which the
// machine's other load disturbs less than the real time.

#include "services/Resource/BundleCryptable.h"

#include "delivery/Build/ContentBuilder.h"
#include "tools/devserver/tests/support/ServerProcess.h"

#include "bench/support/ColdProcess.h"
#include "bench/support/RatioMain.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <random>
#include <unistd.h>

namespace
{
constexpr int SmallBundles = 40;
constexpr int LargeBundles = 4;
constexpr std::size_t SmallSize = 256 * 1024;
constexpr std::size_t LargeSize = 8 * 1024 * 1024;

void WriteSource(const std::filesystem::path& source, bool crypted, int count, std::mt19937_64& random)
{
    std::filesystem::create_directories(source);
    nlohmann::json bundles = nlohmann::json::array();
    for (int i = 0; i < count; ++i)
    {
        auto name = fmt::format("bundle{:02}", i);
        std::vector<std::uint64_t> words((i < SmallBundles ? SmallSize : LargeSize) / 8);
        for (auto& word : words)
        {
            word = random();
        }
        std::ofstream(source / (name + ".bytes"), std::ios::binary)
            .write(reinterpret_cast<const char*>(words.data()),
                   static_cast<std::streamsize>(words.size() * 8));
        bundles.push_back({{"name", "data/" + name}, {"assets", {name}}});
    }
    std::ofstream(source / "bundles.json")
        << nlohmann::json{{"kind", "remote"}, {"crypted", crypted}, {"bundles", bundles}}.dump();
}

struct Fixture
{
    Fixture()
    {
        folder =
            std::filesystem::temp_directory_path() / ("tessel-delivery-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::mt19937_64 random(42);
        WriteSource(folder / "src" / "AssetBundle", true, SmallBundles + LargeBundles, random);
        WriteSource(folder / "src" / "RemoteRawBundle", false, 1, random);
        auto out = folder / "out";
        Courier::ContentBuilder({folder / "src", out, "1"}, std::make_shared<Tessel::BundleCryptable>())
            .Build();
        std::filesystem::copy(std::filesystem::path(TESSEL_BINARY_DIR) / "content" / "master", out / "master",
                              std::filesystem::copy_options::recursive);

        server = std::make_unique<ServerProcess>(std::vector<std::string>{
            "--port", "0", "--state", (folder / "state.db").string(), "--content", out.string()});
        int port = server->ReadPort();
        std::ofstream(folder / "settings.json")
            << fmt::format("{{\"master\": {{\"baseUrl\": \"http://127.0.0.1:{0}/content/master/\"}}, "
                           "\"delivery\": {{\"cdnBaseUrl\": \"http://127.0.0.1:{0}\"}}}}",
                           port);
        tessel = fmt::format("'{}/tools/tessel/tessel' --data-dir '{}' --settings '{}'", TESSEL_BINARY_DIR,
                             (folder / "data").string(), (folder / "settings.json").string());
        if (std::system((tessel + " master sync > /dev/null").c_str()) != 0)
        {
            throw std::runtime_error("tessel master sync failed");
        }
        std::filesystem::copy(folder / "data", folder / "synced", std::filesystem::copy_options::recursive);

        auto resources = out / "resources/prd/1/android";
        curl = "curl --silent --no-progress-meter --fail --create-dirs --parallel --parallel-max 3";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(resources))
        {
            if (entry.is_regular_file())
            {
                auto name = std::filesystem::relative(entry.path(), resources).generic_string();
                curl += fmt::format(" -o '{}' 'http://127.0.0.1:{}/resources/prd/1/android/{}'",
                                    (folder / "curl" / name).string(), port, name);
            }
        }
    }
    ~Fixture()
    {
        server->Stop(SIGTERM);
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::unique_ptr<ServerProcess> server;
    std::string tessel;
    std::string curl;
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

void BM_TesselContentUpdate(benchmark::State& state)
{
    auto& f = Shared();
    Tessel::Bench::ColdProcess runs(state);
    for (auto _ : state)
    {
        state.PauseTiming();
        std::filesystem::remove_all(f.folder / "data");
        std::filesystem::copy(f.folder / "synced", f.folder / "data",
                              std::filesystem::copy_options::recursive);
        state.ResumeTiming();
        if (!runs.RunShell(f.tessel + " content update > /dev/null"))
        {
            state.SkipWithError("tessel content update failed");
            break;
        }
    }
}

// The same command with nothing to download (the store already holds the server's content):
// the start-up and the two catalog requests alone, to show their share of the update's time.
void BM_TesselContentUpToDate(benchmark::State& state)
{
    auto& f = Shared();
    std::filesystem::remove_all(f.folder / "data");
    std::filesystem::copy(f.folder / "synced", f.folder / "data", std::filesystem::copy_options::recursive);
    if (std::system((f.tessel + " content update > /dev/null").c_str()) != 0)
    {
        state.SkipWithError("tessel content update failed");
        return;
    }
    Tessel::Bench::ColdProcess runs(state);
    for (auto _ : state)
    {
        if (!runs.RunShell(f.tessel + " content update > /dev/null"))
        {
            state.SkipWithError("tessel content update failed");
            break;
        }
    }
}

void BM_CurlParallel(benchmark::State& state)
{
    auto& f = Shared();
    Tessel::Bench::ColdProcess runs(state);
    for (auto _ : state)
    {
        state.PauseTiming();
        std::filesystem::remove_all(f.folder / "curl");
        state.ResumeTiming();
        if (!runs.RunShell(f.curl))
        {
            state.SkipWithError("curl failed");
            break;
        }
    }
}

BENCHMARK(BM_TesselContentUpdate)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10)
    ->Repetitions(3);
BENCHMARK(BM_TesselContentUpToDate)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10)
    ->Repetitions(3);
BENCHMARK(BM_CurlParallel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10)->Repetitions(3);
} // namespace

int main(int argc, char** argv)
{
    return Tessel::Bench::RunWithRatios(
        argc, argv,
        {{"BM_TesselContentUpdate", "BM_CurlParallel"}, {"BM_TesselContentUpToDate", "BM_CurlParallel"}});
}
