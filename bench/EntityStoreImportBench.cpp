// Importing 200,000 rows of an 8-column master table into a keyed database with Replace, against
// the floor of this SQLite: a plain C loop of one prepared statement with bound values, in one
// transaction, on the same kind of keyed file with the same key and durability settings, in the
// same run. Both start from a missing file, so each includes opening, deriving the key and
// creating the table. Prints the ratio of the medians of 5 repetitions (goal: at most 1.2), as the
// machine may be shared.

#include "data/EntityStore.h"
#include "data/MasterTables.h"

#include "bench/support/RatioMain.h"

#include <sqlcipher/sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace
{
constexpr int RowCount = 200000;
constexpr std::string_view Key = "benchmark-key";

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
    }
    ~Fixture() { std::filesystem::remove_all(folder); }

    std::filesystem::path DatabasePath() const { return folder / "Import.db"; }

    std::filesystem::path folder;
    Tessel::Gacha::PatternEntityMeta meta;
    std::vector<PatternEntity> rows;
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

void BM_ReplaceImport(benchmark::State& state)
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

void Check(sqlite3* db, int result, int expected = SQLITE_OK)
{
    if (result != expected)
    {
        throw std::runtime_error(sqlite3_errmsg(db));
    }
}

// The same rows straight through SQLite's C interface: the least any import can do.
void BM_PreparedStatementLoopReference(benchmark::State& state)
{
    auto& fixture = Shared();
    for (auto _ : state)
    {
        std::filesystem::remove(fixture.DatabasePath());
        sqlite3* db = nullptr;
        Check(db, sqlite3_open_v2(fixture.DatabasePath().c_str(), &db,
                                  SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr));
        Check(db, sqlite3_key(db, Key.data(), static_cast<int>(Key.size())));
        Check(db, sqlite3_exec(db, fixture.meta.CreateTableSQL().c_str(), nullptr, nullptr, nullptr));
        Check(db, sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr));
        sqlite3_stmt* statement = nullptr;
        Check(db,
              sqlite3_prepare_v2(db, fixture.meta.ReplaceParameterSQL().c_str(), -1, &statement, nullptr));
        for (const auto& row : fixture.rows)
        {
            sqlite3_bind_int(statement, 1, row.PrimaryIndex);
            sqlite3_bind_int(statement, 2, row.PtnId);
            sqlite3_bind_int(statement, 3, row.PtnTypeId);
            sqlite3_bind_text(statement, 4, row.ItemType.data(), static_cast<int>(row.ItemType.size()),
                              SQLITE_STATIC);
            sqlite3_bind_int(statement, 5, row.ItemId1);
            sqlite3_bind_int(statement, 6, row.ItemId2);
            sqlite3_bind_int(statement, 7, row.ItemVal);
            sqlite3_bind_int(statement, 8, row.Weight);
            Check(db, sqlite3_step(statement), SQLITE_DONE);
            sqlite3_reset(statement);
        }
        sqlite3_finalize(statement);
        Check(db, sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr));
        Check(db, sqlite3_close(db));
    }
    state.SetItemsProcessed(state.iterations() * RowCount);
}
} // namespace

BENCHMARK(BM_ReplaceImport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(5);
BENCHMARK(BM_PreparedStatementLoopReference)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(5);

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
    const auto ours = times.find("BM_ReplaceImport");
    const auto floor = times.find("BM_PreparedStatementLoopReference");
    if (ours != times.end() && floor != times.end() && floor->second > 0)
    {
        std::printf("Replace import: %.0f rows/s\n", RowCount / (ours->second / 1000.0));
        std::printf("prepared-statement loop: %.0f rows/s\n", RowCount / (floor->second / 1000.0));
        std::printf("ratio (ours / prepared-statement loop, goal <= 1.2) = %.3f\n",
                    ours->second / floor->second);
    }
    benchmark::Shutdown();
    return 0;
}
