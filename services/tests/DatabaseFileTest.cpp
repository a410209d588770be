/*
 * Checks the snapshot and verification of encrypted database files on real SQLCipher databases in
 * a temporary folder. Open hands out keyed connections that the fixture closes at the end, so a
 * test can leave a transaction open while DatabaseFile works on the same file. Exec and Count then
 * write and count the rows of a single table.
 */
#include "services/Migration/DatabaseFile.h"

#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include <fstream>

using namespace Tessel;

namespace
{
const std::string Key = "database-file-test-key";

class DatabaseFileTest : public ::testing::Test
{
protected:
    DatabaseFileTest()
    {
        folder = std::filesystem::temp_directory_path() / ("database-file-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    ~DatabaseFileTest() override
    {
        // Connections are closed before their files are removed.
        for (auto* db : open)
        {
            sqlite3_close_v2(db);
        }
        std::filesystem::remove_all(folder);
    }

    sqlite3* Open(const std::filesystem::path& file, const std::string& key = Key)
    {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // Listed before the key is set, so the destructor closes the connection even when that
        // check fails.
        open.push_back(db);
        // The key has to be set before the first statement touches the file. This call does not
        // test it: a wrong key shows up at the first read.
        EXPECT_EQ(sqlite3_key(db, key.data(), static_cast<int>(key.size())), SQLITE_OK);
        return db;
    }

    static void Exec(sqlite3* db, const std::string& sql)
    {
        char* error = nullptr;
        // ASSERT returns from Exec alone; the calling test is marked failed but runs on.
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    }

    static long long Count(sqlite3* db)
    {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM rows;", -1, &statement, nullptr);
        sqlite3_step(statement);
        const auto count = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
        return count;
    }

    std::filesystem::path folder;
    std::vector<sqlite3*> open;
};

TEST_F(DatabaseFileTest, ASnapshotHoldsOnlyCommittedRowsAndOpensWithTheKey)
{
    const auto source = folder / "Master.db";
    auto* db = Open(source);
    Exec(db, "CREATE TABLE rows(v BLOB); INSERT INTO rows VALUES(randomblob(100000));");
    // A write transaction half done: its rows are in the file's journal, not committed.
    Exec(db,
         "BEGIN; INSERT INTO rows SELECT randomblob(1000) FROM rows; INSERT INTO rows SELECT v FROM rows;");

    const auto copy = folder / "copy.db";
    // The transaction on db is still open here, so the snapshot has to work beside a writer and
    // take the last committed state.
    DatabaseFile::Snapshot(source, copy, Key);
    Exec(db, "COMMIT;");
    DatabaseFile::Verify(copy, Key);
    EXPECT_EQ(Count(Open(copy)), 1);
    // The first insert makes 1 row into 2 and the second doubles them to 4. The copy was taken
    // before the COMMIT and keeps the 1.
    EXPECT_EQ(Count(db), 4);
}

TEST_F(DatabaseFileTest, VerifyRefusesOtherKeysNonDatabasesAndDamage)
{
    const auto good = folder / "good.db";
    // The recursive query counts from 1 to 200, which gives 200 rows of 3000 bytes, about 600 KB,
    // so the file spans many pages and half of it is clearly incomplete.
    Exec(Open(good),
         "CREATE TABLE rows(v BLOB); INSERT INTO rows SELECT randomblob(3000) FROM "
         "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) SELECT i FROM n);");
    DatabaseFile::Verify(good, Key);
    EXPECT_THROW(DatabaseFile::Verify(good, "another key"), std::runtime_error);

    const auto text = folder / "text.db";
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // Verify reads it.
    std::ofstream(text) << std::string(8192, 'x');
    EXPECT_THROW(DatabaseFile::Verify(text, Key), std::runtime_error);

    // Half the file: pages are missing.
    const auto cut = folder / "cut.db";
    std::filesystem::copy_file(good, cut);
    std::filesystem::resize_file(cut, std::filesystem::file_size(good) / 2);
    EXPECT_THROW(DatabaseFile::Verify(cut, Key), std::runtime_error);
    // EXPECT_THROW does not hand out the exception, so the call is repeated to check that its
    // message does not reveal the key.
    try
    {
        DatabaseFile::Verify(good, "another key");
    }
    catch (const std::exception& error)
    {
        EXPECT_EQ(std::string(error.what()).find("another key"), std::string::npos);
    }
}
} // namespace
