// A store update of 40 bundles of 256 KiB and 4 of 8 MiB (plus the manifest and the catalog)
// from the development server over loopback, against fetching the same 46 files with
// `curl --parallel --parallel-max 3` into a folder in the same run. Prints the ratio
// (goal: at most 1.2).

#include "delivery/Build/ContentBuilder.h"
#include "delivery/Bundle/RemoteBundle.h"
#include "delivery/tests/support/TestContexts.h"
#include "tools/devserver/tests/support/ServerProcess.h"

#include "engine/Core/FrameLoop.h"
#include "engine/Files/Paths.h"
#include "engine/Tasks/RunningTask.h"

#include "bench/support/RatioMain.h"

#include <fmt/format.h>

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

struct Fixture
{
    Fixture()
    {
        folder =
            std::filesystem::temp_directory_path() / ("tessel-delivery-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        auto source = folder / "src" / "AssetBundle";
        std::filesystem::create_directories(source);
        std::mt19937_64 random(42);
        nlohmann::json bundles = nlohmann::json::array();
        for (int i = 0; i < SmallBundles + LargeBundles; ++i)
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
            << nlohmann::json{{"kind", "remote"}, {"bundles", bundles}}.dump();
        Courier::ContentBuilder({folder / "src", folder / "out", "1"}, std::make_shared<ByteXorCipher>())
            .Build();

        server = std::make_unique<ServerProcess>(
            std::vector<std::string>{"--port", "0", "--state", (folder / "state.db").string(), "--content",
                                     (folder / "out").string()});
        int port = server->ReadPort();
        context->remoteURI = fmt::format("http://127.0.0.1:{}/resources/prd/1/android/AssetBundle", port);
        Engine::Paths::SetPersistentDataPath(folder / "store");
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / "out" / "resources"))
        {
            if (entry.is_regular_file())
            {
                auto name = std::filesystem::relative(entry.path(),
                                                      folder / "out" / "resources/prd/1/android/AssetBundle");
                curl += fmt::format(" -o '{}' '{}/{}'", (folder / "curl" / name).string(), context->remoteURI,
                                    name.generic_string());
            }
        }
        curl = "curl --silent --fail --create-dirs --parallel --parallel-max 3" + curl;
    }
    ~Fixture()
    {
        server->Stop(SIGTERM);
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::shared_ptr<TestRemoteContext> context = std::make_shared<TestRemoteContext>("AssetBundle", true, "");
    std::unique_ptr<ServerProcess> server;
    std::string curl;
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

void BM_OurUpdate(benchmark::State& state)
{
    auto& f = Shared();
    Engine::FrameLoop loop;
    auto bundle = std::make_shared<Courier::RemoteBundle>(f.context);
    bundle->DeleteBundle();
    auto fetch = Engine::StartTask(bundle->FetchUpdateDifference({}));
    Engine::RealTimeDriver(loop).Run([&] { return !fetch.IsDone(); });
    auto diff = fetch.Result();
    for (auto _ : state)
    {
        bundle->DeleteBundle();
        bool done = false;
        std::string error;
        auto subscription =
            bundle->UpdateStore(diff).Subscribe([](const Courier::AssetBundleUpdateProgress&) {},
                                                [&](std::exception_ptr e)
                                                {
                                                    error = Engine::DescribeException(e);
                                                    done = true;
                                                },
                                                [&] { done = true; });
        Engine::RealTimeDriver(loop).Run([&] { return !done; });
        if (!error.empty())
        {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(diff.DifferenceSize()));
}

void BM_CurlParallel(benchmark::State& state)
{
    auto& f = Shared();
    for (auto _ : state)
    {
        std::filesystem::remove_all(f.folder / "curl");
        if (std::system(f.curl.c_str()) != 0)
        {
            state.SkipWithError("curl failed");
            break;
        }
    }
}

BENCHMARK(BM_OurUpdate)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_CurlParallel)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
} // namespace

int main(int argc, char** argv)
{
    return Tessel::Bench::RunWithRatios(argc, argv, {{"BM_OurUpdate", "BM_CurlParallel"}});
}
