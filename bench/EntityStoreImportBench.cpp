// Importing 200,000 rows of an 8-column master table into a keyed database with the batch Replace,
// against the sqlcipher command line running the same rows as an SQL script (one REPLACE per row
// inside one transaction), in the same run. Both start from a missing file, so each includes
// opening, deriving the key and creating the table.

#include "data/EntityStore.h"
#include "data/MasterTables.h"

#include "bench/support/RatioMain.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace
{
constexpr int RowCount = 200000;
constexpr const char* Key = "benchmark-key";

using Tessel::Gacha::PatternEntity;

struct Fixture
{
    Fixture()
    {
        folder =
            std::filesystem::temp_directory_path() / ("tessel-import-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        meta.Setup(Tessel::Gacha::PatternEntityMeta::Table, Tessel::Gacha::PatternEntityMeta::Columns, {});
        const char* itemTypes[] = {"Furniture", "Fluffer", "Coin", "HelperItem", "BoostItem"};
        rows.resize(RowCount);
        for (int i = 0; i < RowCount; ++i)
        {
            auto& row = rows[i];
            row.PrimaryIndex = i + 1;
            row.PtnId = i / 10 + 1;
            row.PtnTypeId = i % 7;
            row.ItemType = itemTypes[i % 5];
            row.ItemId1 = 1000 + i % 300;
            row.ItemId2 = i % 13;
            row.ItemVal = 1 + i % 50;
            row.Weight = 10 * (i % 100);
        }
        // The same rows as the store writes them, one statement each.
        std::ofstream script(ScriptPath());
        script << "PRAGMA key = '" << Key << "';\n" << meta.CreateTableSQL() << "\nBEGIN;\n";
        std::string statement;
        for (const auto& row : rows)
        {
            statement = meta.ReplaceSQLTemplate();
            meta.ToSQLData(row, statement);
            script << statement << ";\n";
        }
        script << "COMMIT;\n";
    }
    ~Fixture() { std::filesystem::remove_all(folder); }

    std::filesystem::path DatabasePath() const { return folder / "Import.db"; }
    std::filesystem::path ScriptPath() const { return folder / "import.sql"; }

    std::filesystem::path folder;
    Tessel::Gacha::PatternEntityMeta meta;
    std::vector<PatternEntity> rows;
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

void BM_ReplaceSimpleBatchImport(benchmark::State& state)
{
    auto& fixture = Shared();
    for (auto _ : state)
    {
        std::filesystem::remove(fixture.DatabasePath());
        Tessel::EntityStore store;
        store.Open(fixture.DatabasePath(), Tessel::DBConfigProvider(true, false, true), Key);
        store.CreateTable(fixture.meta);
        store.Replace(fixture.meta, std::span<const PatternEntity>(fixture.rows),
                      Tessel::ReplaceMode::SimpleBatch);
        store.Close();
    }
    state.SetItemsProcessed(state.iterations() * RowCount);
}

void BM_SqlcipherCliScriptReference(benchmark::State& state)
{
    auto& fixture = Shared();
    const std::string command = "sqlcipher -batch '" + fixture.DatabasePath().string() + "' < '" +
                                fixture.ScriptPath().string() + "' > /dev/null";
    for (auto _ : state)
    {
        std::filesystem::remove(fixture.DatabasePath());
        if (std::system(command.c_str()) != 0)
        {
            state.SkipWithError("the sqlcipher command line failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * RowCount);
}
} // namespace

BENCHMARK(BM_ReplaceSimpleBatchImport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_SqlcipherCliScriptReference)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    Shared();
    Tessel::Bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& times = reporter.Times(); // milliseconds per import
    auto ours = times.find("BM_ReplaceSimpleBatchImport");
    auto cli = times.find("BM_SqlcipherCliScriptReference");
    if (ours != times.end() && cli != times.end() && ours->second > 0 && cli->second > 0)
    {
        const double oursRate = RowCount / (ours->second / 1000.0);
        const double cliRate = RowCount / (cli->second / 1000.0);
        std::printf("batch Replace import: %.0f rows/s\n", oursRate);
        std::printf("sqlcipher command line: %.0f rows/s\n", cliRate);
        std::printf("ratio (ours / command line, goal >= 1.0) = %.3f\n", oursRate / cliRate);
    }
    benchmark::Shutdown();
    return 0;
}
