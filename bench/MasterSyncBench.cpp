// The master-data synchronisation of one outgame file of 100,000 rows spread over its tables, from
// the HTTP GET over loopback to the cache built from the imported rows, against the sum of its raw
// parts measured in the same run: the download with the curl command line, the extraction of the
// same file with `unzip -p`, and the floor of this SQLite for the same rows already in memory (one
// prepared statement per table with bound values, in one transaction, on the same keyed
// database). Prints the share of each stage of ours and of each raw part, and the ratio (goal: at
// most 1.3). Every time is the median of 5 repetitions, as the machine may be shared.
//
// Then the peak memory of `tessel master sync` of a fresh data folder, with an outgame file of
// 450,000 rows (goal: under 100 MB), read from the kernel's account of the child process: the
// median of 3 runs.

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
#include <nlohmann/json.hpp>
#include <sqlcipher/sqlite3.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <algorithm>
#include <map>
#include <vector>
#include <sstream>
#include <stdexcept>

namespace
{
using namespace Tessel;

constexpr int RowCount = 100000;
constexpr int MemoryRowCount = 450000;
constexpr const char* Key = "benchmark-key";

// The value of a generated cell, by its column's type: short texts, as master texts mostly are.
ColumnValue Cell(SqlType type, int row, int column)
{
    switch (type)
    {
    case SqlType::Integer:
        return static_cast<long long>(row * 31 % 100000 + column);
    case SqlType::Real:
        return (row % 1000) * 0.25;
    case SqlType::Text:
        return fmt::format("t{}c{}", row % 997, column);
    case SqlType::Boolean:
        break;
    }
    return row % 2 == 1;
}

// A master file's rows: by table, each row a value per column.
using Rows = std::vector<std::pair<const TableMeta*, std::vector<std::vector<ColumnValue>>>>;

// rowCount rows spread evenly over the file's tables.
Rows Generate(const TableMetas& metas, MasterFile file, int rowCount)
{
    Rows rows;
    const auto tables = MasterFileTables(metas, file);
    int row = 0;
    for (std::size_t t = 0; t < tables.size(); ++t)
    {
        const auto& meta = *tables[t];
        auto& table = rows.emplace_back(&meta, std::vector<std::vector<ColumnValue>>()).second;
        const int count = rowCount / static_cast<int>(tables.size()) + (t < rowCount % tables.size() ? 1 : 0);
        for (int r = 0; r < count; ++r, ++row)
        {
            auto& values = table.emplace_back();
            values.emplace_back(static_cast<long long>(r + 1));
            for (int c = 1; c < meta.ColumnCount(); ++c)
            {
                values.push_back(Cell(meta.ColumnType(c), row, c));
            }
        }
    }
    return rows;
}

std::string ToJson(const Rows& rows)
{
    nlohmann::ordered_json gameMaster = nlohmann::ordered_json::object();
    for (const auto& [meta, table] : rows)
    {
        auto names = nlohmann::ordered_json::array();
        for (int c = 0; c < meta->ColumnCount(); ++c)
        {
            names.push_back(meta->ColumnName(c));
        }
        auto sheet = nlohmann::ordered_json::array({nlohmann::ordered_json::array(), names});
        for (const auto& values : table)
        {
            auto& row = sheet.emplace_back(nlohmann::ordered_json::array());
            for (const auto& value : values)
            {
                std::visit([&](const auto& v) { row.push_back(v); }, value);
            }
        }
        gameMaster[std::string(meta->TableName())] = std::move(sheet);
    }
    return nlohmann::ordered_json{{"gameMaster", std::move(gameMaster)}}.dump();
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct Fixture
{
    Fixture()
    {
        folder =
            std::filesystem::temp_directory_path() / ("tessel-master-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        Engine::Paths::SetTemporaryCachePath(folder / "cache");
        metas.BindAll({true});
        const MasterPacker packer(MasterFileCipher::FromSettings());
        const auto pack =
            [&](const std::string& json, const std::string& name, const std::filesystem::path& dir)
        {
            std::filesystem::create_directories(dir);
            const auto path = dir / (name + std::string(MasterAPI::FileSuffix));
            packer.WriteFile(json, name + ".json", path);
            return path;
        };

        rows = Generate(metas, MasterFile::Outgame, RowCount);
        const auto json = ToJson(rows);
        textBytes = json.size();
        zipPath = pack(json, "outgame", folder / "master");
        zipBytes = ReadFile(zipPath);

        // The files of a whole synchronisation for the memory run, in a folder of their own so that
        // the raw parts read the file they time: a large outgame file, one row in each other table.
        for (auto file : AllMasterFiles)
        {
            const auto name = std::string(MasterFileName(file));
            const auto text = ToJson(Generate(metas, file, file == MasterFile::Outgame ? MemoryRowCount : 1));
            if (file == MasterFile::Outgame)
            {
                memoryTextBytes = text.size();
            }
            served["/memory/" + name + std::string(MasterAPI::FileSuffix)] =
                ReadFile(pack(text, name, folder / "memory"));
        }
        served["/master/outgame" + std::string(MasterAPI::FileSuffix)] = zipBytes;
        server = std::make_unique<LoopbackHttpServer>(
            [this](httplib::Server& http)
            {
                http.Get(".*",
                         [this](const httplib::Request& request, httplib::Response& response)
                         {
                             const auto found = served.find(request.path);
                             if (found == served.end())
                             {
                                 response.status = 404;
                                 return;
                             }
                             response.set_content(found->second, "application/octet-stream");
                         });
            });
        url = MasterAPI(server->Url("/master/")).OutGame();

        store.Open(folder / "Master.db", DBConfigProvider(true, false, true), Key);
        for (const auto* meta : MasterFileTables(metas, MasterFile::Outgame))
        {
            store.CreateTable(*meta);
        }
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
    std::size_t memoryTextBytes = 0;
    std::map<std::string, std::string> served;
    std::unique_ptr<LoopbackHttpServer> server;
    std::string url;
    TableMetas metas;
    EntityStore store;
    OutgameCache cache{store, metas};
    Rows rows;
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
    const auto archive = co_await DataModel::FetchMaster(url);
    // As the synchronisation does: the cache is built from the rows as they are imported.
    OutgameCache::Collector rows(cache);
    MasterImporter(store, metas).Import(MasterFile::Outgame, archive, &rows);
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
    // Once untimed, so that the file has grown to hold the rows, as for every later measurement.
    RunInRealTime(SyncOutgame(f.url, f.store, f.metas, f.cache));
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

void BM_OurParseImportAndCache(benchmark::State& state)
{
    auto& f = Shared();
    const auto text = DataModel::GetUnzipData(Bytes(f.zipBytes));
    for (auto _ : state)
    {
        OutgameCache::Collector rows(f.cache);
        MasterImporter(f.store, f.metas).Import(MasterFile::Outgame, text, "outgame", &rows);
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

void Check(sqlite3* db, int result, int expected = SQLITE_OK)
{
    if (result != expected)
    {
        throw std::runtime_error(sqlite3_errmsg(db));
    }
}

// The same rows straight through SQLite's C interface, table after table in one transaction.
void BM_RawPreparedStatementLoop(benchmark::State& state)
{
    auto& f = Shared();
    sqlite3* db = nullptr;
    Check(db, sqlite3_open_v2((f.folder / "Master.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr));
    Check(db, sqlite3_key(db, Key, static_cast<int>(std::strlen(Key))));
    Check(db, sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr));
    for (auto _ : state)
    {
        Check(db, sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr));
        for (const auto& [meta, table] : f.rows)
        {
            Check(db, sqlite3_exec(db, ("DELETE FROM " + std::string(meta->TableName()) + ";").c_str(),
                                   nullptr, nullptr, nullptr));
            sqlite3_stmt* statement = nullptr;
            Check(db, sqlite3_prepare_v2(db, meta->ReplaceParameterSQL().c_str(), -1, &statement, nullptr));
            for (const auto& values : table)
            {
                for (int c = 0; c < static_cast<int>(values.size()); ++c)
                {
                    const auto& value = values[c];
                    if (const auto* number = std::get_if<long long>(&value))
                    {
                        sqlite3_bind_int64(statement, c + 1, *number);
                    }
                    else if (const auto* real = std::get_if<double>(&value))
                    {
                        sqlite3_bind_double(statement, c + 1, *real);
                    }
                    else if (const auto* text = std::get_if<std::string>(&value))
                    {
                        sqlite3_bind_text(statement, c + 1, text->data(), static_cast<int>(text->size()),
                                          SQLITE_STATIC);
                    }
                    else
                    {
                        sqlite3_bind_int(statement, c + 1, std::get<bool>(value) ? 1 : 0);
                    }
                }
                Check(db, sqlite3_step(statement), SQLITE_DONE);
                sqlite3_reset(statement);
            }
            sqlite3_finalize(statement);
        }
        Check(db, sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr));
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * RowCount);
}

// Runs the program of arguments (its output discarded), waits for it and prints its peak resident
// memory in kilobytes. Run in a process of its own, started small: the kernel counts into a
// child's peak the memory of the process it was forked from.
int PrintPeakMemoryOf(char** arguments)
{
    const pid_t child = fork();
    if (child == 0)
    {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        execv(arguments[0], arguments);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
    {
        return 1;
    }
    std::printf("%ld\n", usage.ru_maxrss);
    return 0;
}

// The peak resident memory, in MB, of `tessel master sync` into a fresh data folder (one per run).
double PeakMemoryOfProgramSync(const Fixture& f, int run)
{
    const auto data = f.folder / fmt::format("memory-data-{}", run);
    const auto settings = f.folder / "memory-settings.json";
    std::ofstream(settings) << nlohmann::json{{"database", {{"key", Key}}},
                                              {"master", {{"baseUrl", f.server->Url("/memory/")}}}}
                                   .dump();
    const auto command =
        fmt::format("'{}' --peak-memory-of '{}' --data-dir '{}' --settings '{}' master sync",
                    std::filesystem::read_symlink("/proc/self/exe").string(),
                    TESSEL_BINARY_DIR "/tools/tessel/tessel", data.string(), settings.string());
    FILE* helper = popen(command.c_str(), "r");
    long kilobytes = -1;
    if (!helper || std::fscanf(helper, "%ld", &kilobytes) != 1)
    {
        kilobytes = -1;
    }
    if (helper && pclose(helper) != 0)
    {
        kilobytes = -1;
    }
    return kilobytes < 0 ? -1 : kilobytes / 1024.0;
}
} // namespace

BENCHMARK(BM_Sync)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(5);
BENCHMARK(BM_OurDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(5);
BENCHMARK(BM_OurUnzip)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(5);
BENCHMARK(BM_OurParseImportAndCache)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(5);
BENCHMARK(BM_RawCurl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(5);
BENCHMARK(BM_RawUnzip)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(5);
BENCHMARK(BM_RawPreparedStatementLoop)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(5);

int main(int argc, char** argv)
{
    if (argc > 2 && std::string_view(argv[1]) == "--peak-memory-of")
    {
        return PrintPeakMemoryOf(argv + 2);
    }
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
            std::printf("  %-32s %8.1f ms  %5.1f%%\n", label, time(name),
                        sum > 0 ? 100 * time(name) / sum : 0.0);
        }
        return sum;
    };
    std::printf("synchronisation (fetch to caches loaded): %.1f ms\n", time("BM_Sync"));
    shares("its stages, measured one by one",
           {{"download (web request)", "BM_OurDownload"},
            {"unzip and unscramble", "BM_OurUnzip"},
            {"parse, import, build the cache", "BM_OurParseImportAndCache"}});
    const double raw =
        shares("sum of the raw parts", {{"curl download", "BM_RawCurl"},
                                        {"unzip -p", "BM_RawUnzip"},
                                        {"prepared-statement loop", "BM_RawPreparedStatementLoop"}});
    if (raw > 0)
    {
        std::printf("ratio synchronisation / raw parts = %.3f (goal <= 1.3)\n", time("BM_Sync") / raw);
    }

    const auto zipped = fixture.served.at("/memory/outgame" + std::string(MasterAPI::FileSuffix)).size();
    std::vector<double> peaks;
    for (int run = 0; run < 3; ++run)
    {
        peaks.push_back(PeakMemoryOfProgramSync(fixture, run));
    }
    std::sort(peaks.begin(), peaks.end());
    const double peak = peaks[1];
    std::printf("peak memory of `tessel master sync` with an outgame file of %d rows (%zu bytes of text, "
                "%zu bytes zipped): %.1f MB (goal < 100 MB)\n",
                MemoryRowCount, fixture.memoryTextBytes, zipped, peak);
    benchmark::Shutdown();
    return 0;
}
