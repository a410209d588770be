// The master-data synchronisation of one outgame file of 100,000 rows spread over its tables,
// from the HTTP GET over loopback to the reloaded caches, against the sum of its raw parts
// measured in the same run: the download with the curl command line, the extraction with
// `unzip -p`, and the batch Replace import of the same rows already in memory. Prints the share
// of each stage of ours and of each raw part, and the ratio (goal: at most 1.3).

#include "data/DataModel.h"
#include "data/MasterAPI.h"
#include "data/MasterImporter.h"
#include "data/MasterPacker.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Files/Paths.h"
#include "engine/Tasks/RunningTask.h"
#include "engine/Web/WebRequest.h"
#include "engine/tests/support/LoopbackHttpServer.h"

#include "bench/support/RatioMain.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace
{
using namespace Tessel;

constexpr int RowCount = 100000;
constexpr const char* Key = "benchmark-key";

// The value of a generated cell, by its column's type.
void AppendCell(std::string& out, SqlType type, int row, int column)
{
    switch (type)
    {
    case SqlType::Integer:
        fmt::format_to(std::back_inserter(out), "{}", row * 31 % 100000 + column);
        break;
    case SqlType::Real:
        fmt::format_to(std::back_inserter(out), "{}", (row % 1000) * 0.25);
        break;
    case SqlType::Text:
        fmt::format_to(std::back_inserter(out), "\"text {} of column {}\"", row, column);
        break;
    case SqlType::Boolean:
        out += row % 2 ? "true" : "false";
        break;
    }
}

template <class TList> struct EntityLists;
template <class... TEntity> struct EntityLists<TableList<TEntity...>>
{
    std::tuple<std::vector<TEntity>...> lists;
};

struct Fixture
{
    Fixture()
    {
        folder =
            std::filesystem::temp_directory_path() / ("tessel-master-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        Engine::Paths::SetTemporaryCachePath(folder / "cache");
        metas.BindAll({true});

        // The outgame document: every table gets an equal share of the rows.
        const auto tables = MasterFileTables(metas, MasterFile::Outgame);
        std::string json = R"({"gameMaster":{)";
        int row = 0;
        for (std::size_t t = 0; t < tables.size(); ++t)
        {
            const auto& meta = *tables[t];
            const int rows =
                RowCount / static_cast<int>(tables.size()) + (t < RowCount % tables.size() ? 1 : 0);
            fmt::format_to(std::back_inserter(json), "{}\"{}\":[[],[", t ? "," : "", meta.TableName());
            for (int c = 0; c < meta.ColumnCount(); ++c)
            {
                fmt::format_to(std::back_inserter(json), "{}\"{}\"", c ? "," : "", meta.ColumnName(c));
            }
            json += ']';
            for (int r = 0; r < rows; ++r, ++row)
            {
                json += ",[";
                fmt::format_to(std::back_inserter(json), "{}", r + 1);
                for (int c = 1; c < meta.ColumnCount(); ++c)
                {
                    json += ',';
                    AppendCell(json, meta.ColumnType(c), row, c);
                }
                json += ']';
            }
            json += ']';
        }
        json += "}}";
        textBytes = json.size();

        zipPath = folder / "outgame.json.encrypted.zip";
        MasterPacker(MasterFileCipher::FromSettings()).WriteFile(json, "outgame.json", zipPath);
        std::ifstream in(zipPath, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        zipBytes = bytes.str();
        server = std::make_unique<LoopbackHttpServer>(
            [this](httplib::Server& http)
            {
                http.Get("/master/outgame.json.encrypted.zip",
                         [this](const httplib::Request&, httplib::Response& response)
                         { response.set_content(zipBytes, "application/octet-stream"); });
            });
        url = MasterAPI(server->Url("/master/")).OutGame();

        store.Open(folder / "Master.db", DBConfigProvider(true, false, true), Key);
        for (const auto* meta : tables)
        {
            store.CreateTable(*meta);
        }
        // The same rows as entities, for the raw import.
        const auto document = nlohmann::json::parse(json);
        std::apply(
            [&](auto&... list)
            {
                ((list = MasterSheet(document["gameMaster"],
                                     metas.For<typename std::decay_t<decltype(list)>::value_type>())
                             .Entities(metas.For<typename std::decay_t<decltype(list)>::value_type>())),
                 ...);
            },
            entities.lists);
    }
    ~Fixture()
    {
        server.reset();
        store.Close();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::filesystem::path zipPath;
    std::string zipBytes;
    std::size_t textBytes = 0;
    std::unique_ptr<LoopbackHttpServer> server;
    std::string url;
    TableMetas metas;
    EntityStore store;
    OutgameCache cache{store, metas};
    EntityLists<OutgameTables> entities;
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

// Runs a task to its end in real time, as the program does.
template <class T> T RunInRealTime(Engine::Task<T> task)
{
    Engine::FrameLoop loop;
    auto running = Engine::StartTask(std::move(task));
    Engine::RealTimeDriver(loop).Run([&running] { return !running.IsDone(); });
    return std::move(running.Result());
}

Engine::Task<bool> SyncOutgame(std::string url, EntityStore& store, const TableMetas& metas,
                               OutgameCache& cache)
{
    const auto document = co_await DataModel::FetchMaster(url);
    MasterImporter(store, metas).Import(MasterFile::Outgame, document);
    cache.Clear();
    cache.LoadAll();
    co_return true;
}

Engine::Task<std::string> Download(std::string url)
{
    auto request = Engine::WebRequest::Get(url);
    co_await request.Send();
    request.ThrowIfFailed();
    co_return std::string(reinterpret_cast<const char*>(request.Bytes().data()), request.Bytes().size());
}

std::span<const std::uint8_t> Bytes(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

void BM_Sync(benchmark::State& state)
{
    auto& f = Shared();
    for (auto _ : state)
    {
        RunInRealTime(SyncOutgame(f.url, f.store, f.metas, f.cache));
    }
    state.SetItemsProcessed(state.iterations() * RowCount);
}

void BM_OurDownload(benchmark::State& state)
{
    auto& f = Shared();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(RunInRealTime(Download(f.url)));
    }
}

void BM_OurUnzip(benchmark::State& state)
{
    auto& f = Shared();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(DataModel::GetUnzipData(Bytes(f.zipBytes)));
    }
}

void BM_OurParse(benchmark::State& state)
{
    auto& f = Shared();
    const auto text = DataModel::GetUnzipData(Bytes(f.zipBytes));
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
    }
}

void BM_OurImport(benchmark::State& state)
{
    auto& f = Shared();
    const auto document = nlohmann::json::parse(DataModel::GetUnzipData(Bytes(f.zipBytes)));
    for (auto _ : state)
    {
        MasterImporter(f.store, f.metas).Import(MasterFile::Outgame, document);
    }
}

void BM_OurCacheReload(benchmark::State& state)
{
    auto& f = Shared();
    for (auto _ : state)
    {
        f.cache.Clear();
        f.cache.LoadAll();
    }
}

void RunCommand(benchmark::State& state, const std::string& command)
{
    for (auto _ : state)
    {
        if (std::system(command.c_str()) != 0)
        {
            state.SkipWithError(("failed: " + command).c_str());
            break;
        }
    }
}

void BM_RawCurl(benchmark::State& state)
{
    RunCommand(state, "curl -sf -o /dev/null '" + Shared().url + "'");
}

void BM_RawUnzip(benchmark::State& state)
{
    RunCommand(state, "unzip -p '" + Shared().zipPath.string() + "' > /dev/null");
}

void BM_RawBatchImport(benchmark::State& state)
{
    auto& f = Shared();
    for (auto _ : state)
    {
        f.store.InTransaction(
            [&]
            {
                std::apply(
                    [&](const auto&... list)
                    {
                        (f.store.ReplaceAll(f.metas.For<typename std::decay_t<decltype(list)>::value_type>(),
                                            std::span(list), ReplaceMode::SimpleBatch),
                         ...);
                    },
                    f.entities.lists);
            });
    }
    state.SetItemsProcessed(state.iterations() * RowCount);
}
} // namespace

BENCHMARK(BM_Sync)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_OurDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_OurUnzip)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_OurParse)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_OurImport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_OurCacheReload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_RawCurl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_RawUnzip)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_RawBatchImport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    const auto& fixture = Shared();
    std::printf("outgame file: %d rows, %zu bytes of text, %zu bytes zipped\n", RowCount, fixture.textBytes,
                fixture.zipBytes.size());
    Tessel::Bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& times = reporter.Times();
    const auto time = [&](const char* name) { return times.count(name) ? times.at(name) : 0.0; };
    const auto shares =
        [&](const char* title, std::initializer_list<std::pair<const char*, const char*>> parts)
    {
        double sum = 0;
        for (const auto& [label, name] : parts)
        {
            sum += time(name);
        }
        std::printf("%s: %.1f ms\n", title, sum);
        for (const auto& [label, name] : parts)
        {
            std::printf("  %-28s %8.1f ms  %5.1f%%\n", label, time(name),
                        sum > 0 ? 100 * time(name) / sum : 0.0);
        }
        return sum;
    };
    std::printf("synchronisation (fetch to caches loaded): %.1f ms\n", time("BM_Sync"));
    shares("its stages, measured one by one", {{"download (web request)", "BM_OurDownload"},
                                               {"unzip and unscramble", "BM_OurUnzip"},
                                               {"parse JSON", "BM_OurParse"},
                                               {"import into the database", "BM_OurImport"},
                                               {"reload the caches", "BM_OurCacheReload"}});
    const double raw = shares("sum of the raw parts", {{"curl download", "BM_RawCurl"},
                                                       {"unzip -p", "BM_RawUnzip"},
                                                       {"batch Replace import", "BM_RawBatchImport"}});
    if (raw > 0)
    {
        std::printf("ratio synchronisation / raw parts = %.3f (goal <= 1.3)\n", time("BM_Sync") / raw);
    }
    benchmark::Shutdown();
    return 0;
}
