/*
 * Runs the init, tables and dump commands as child processes in a temporary folder and judges them
 * by exit code, output and the database file they leave behind. Tests also reach that file without
 * the program, through the sqlcipher shell, an EntityStore or a raw connection, to prepare an old,
 * locked or half-written state or to check what was really stored. The fixture's settings file and
 * these other routes share one key, which is why they can read each other's data. Such a
 * connection has to finish its work before the program starts, unless the open lock or transaction
 * is the point of the test.
 */
#include "data/DBConfigProvider.h"
#include "data/EntityStore.h"
#include "data/TableMetas.h"
#include "engine/tests/support/ProcessRun.h"
#include "data/tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

using namespace Tessel;
using ::testing::HasSubstr;
using ::testing::Not;
using Json = nlohmann::ordered_json;

// `tessel db` against real SQLCipher files, read back with the sqlcipher and sqlite3 command lines.
class DatabaseCommandsTest : public ::testing::Test
{
protected:
    static constexpr const char* Key = "integration-test-key";

    DatabaseCommandsTest()
    {
        // Some tests create the database before the program has run, and SQLite creates a missing
        // file but not a missing folder.
        std::filesystem::create_directories(DataDir());
        WriteSettings(SettingsFile(), Key);
        metas.BindAll({});
    }

    std::filesystem::path DataDir() const { return folder.Path() / "data"; }
    std::filesystem::path SettingsFile() const { return folder.Path() / "settings.json"; }
    std::filesystem::path DatabaseFile() const { return DataDir() / "Master.db"; }

    static void WriteSettings(const std::filesystem::path& file, const std::string& key)
    {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before a child process reads it. An existing file is overwritten.
        std::ofstream(file) << Json{{"database", {{"key", key}}}}.dump();
    }

    // Puts the data folder and the settings file in front of the command's own arguments. An empty
    // settings path selects the fixture's file; the wrong-key test passes another one.
    Testing::ProcessResult Tessel(std::vector<std::string> arguments,
                                  const std::filesystem::path& settings = {}) const
    {
        std::vector<std::string> command{TESSEL_BINARY_DIR "/tools/tessel/tessel", "--data-dir",
                                         DataDir().string(), "--settings",
                                         (settings.empty() ? SettingsFile() : settings).string()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return Testing::RunProcess(command, "", folder.Path());
    }

    Json TesselJson(std::vector<std::string> arguments) const
    {
        arguments.insert(arguments.begin(), "--json");
        auto result = Tessel(arguments);
        // EXPECT lets the method go on after a failed command, so the error text is reported even
        // when the parse below then throws on output that is not JSON.
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return Json::parse(result.out);
    }

    // Feeds the SQL through standard input with the key first, because SQLCipher needs the key
    // before the first access to the file.
    Testing::ProcessResult Sqlcipher(const std::string& sql, const std::string& key = Key) const
    {
        return Testing::RunProcess({"sqlcipher", "-batch", DatabaseFile().string()},
                                   "PRAGMA key = '" + key + "';\n" + sql, folder.Path());
    }

    Testing::TempFolder folder;
    TableMetas metas;
};

TEST_F(DatabaseCommandsTest, InitWritesAKeyedFileHoldingEveryCreateStatementByteForByte)
{
    std::vector<std::string> names;
    for (const auto* meta : metas.All())
    {
        names.emplace_back(meta->TableName());
    }
    auto report = TesselJson({"db", "init"});
    // Both sides are ordered_json, which keeps the order of keys and compares it. The names must
    // also come in the order of metas.All().
    EXPECT_EQ(report, (Json{{"created", names},
                            {"upgraded", Json::array()},
                            {"recreated", Json::array()},
                            {"tables", names.size()}}));

    auto schema = Sqlcipher(".mode tabs\nSELECT name, sql FROM sqlite_master WHERE type = 'table';\n");
    ASSERT_EQ(schema.exitCode, 0) << schema.err;
    std::map<std::string, std::string> stored;
    std::istringstream lines(schema.out);
    for (std::string line; std::getline(lines, line);)
    {
        // Splits at the first tab, the one between the two columns. Each statement has to be
        // stored on a single line for this loop to read it whole.
        auto tab = line.find('\t');
        stored[line.substr(0, tab)] = line.substr(tab + 1);
    }
    // The statements written out on their own, one per line, as the tables are described.
    std::map<std::string, std::string> expected;
    std::ifstream statements(TESSEL_SOURCE_DIR "/data/tests/data/CreateStatements.sql");
    for (std::string line; std::getline(statements, line);)
    {
        // In "CREATE TABLE ng_word (id" the next space is at index 20, so the 7 characters from
        // index 13 on give "ng_word".
        const auto name = line.substr(13, line.find(' ', 13) - 13); // after "CREATE TABLE "
        line.pop_back(); // SQLite keeps the statement without its closing ";"
        expected[name] = line;
    }
    // A statements file that cannot be opened yields no lines, so a wrong count stops the test
    // here instead of in a confusing map comparison.
    ASSERT_EQ(expected.size(), 92u);
    EXPECT_EQ(stored, expected);

    // A second run finds the tables in place: it creates none but still counts them.
    auto again = TesselJson({"db", "init"});
    EXPECT_EQ(again["created"], Json::array());
    EXPECT_EQ(again["tables"], names.size());
}

TEST_F(DatabaseCommandsTest, OnlyTheRightKeyReadsTheFile)
{
    ASSERT_EQ(Tessel({"db", "init"}).exitCode, 0);

    // The ordinary sqlite3 shell knows nothing of keys, so its refusal shows that the file itself
    // is encrypted.
    auto plain = Testing::RunProcess(
        {"sqlite3", DatabaseFile().string(), "SELECT count(*) FROM sqlite_master;"}, "", folder.Path());
    EXPECT_NE(plain.exitCode, 0);
    EXPECT_THAT(plain.err, HasSubstr("file is not a database"));

    // SQLCipher accepts a wrong key at first and fails only when it reads a page, hence a query
    // that has to read the schema.
    auto wrongCli = Sqlcipher("SELECT count(*) FROM sqlite_master;\n", "not-the-key");
    EXPECT_NE(wrongCli.exitCode, 0);
    EXPECT_THAT(wrongCli.err, HasSubstr("file is encrypted or is not a database"));

    const auto wrongSettings = folder.Path() / "wrong.json";
    WriteSettings(wrongSettings, "not-the-key");
    // One command only reads and the other may write; both must stop at the key.
    for (auto command : {std::vector<std::string>{"db", "tables"}, std::vector<std::string>{"db", "init"}})
    {
        auto refused = Tessel(command, wrongSettings);
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_THAT(refused.err, HasSubstr("SQLiteHelper.Key result is not ok"));
        EXPECT_THAT(refused.err, HasSubstr("file is encrypted or is not a database"));
        // The error must not repeat the key that was tried.
        EXPECT_THAT(refused.err, Not(HasSubstr("not-the-key")));
        // One newline in total means that the whole failure is reported on a single line.
        EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
    }
}

TEST_F(DatabaseCommandsTest, InitUpgradesATableOfAnOlderBuildAndKeepsItsRows)
{
    // This table lacks the amount and infinite_date columns that the current one has.
    auto old = Sqlcipher("CREATE TABLE player_boost_item (id INTEGER PRIMARY KEY NOT NULL DEFAULT 1,"
                         "item_id INTEGER NOT NULL DEFAULT 0);\n"
                         "INSERT INTO player_boost_item VALUES (5, 7), (6, 8);\n");
    ASSERT_EQ(old.exitCode, 0) << old.err;

    auto report = TesselJson({"db", "init"});
    EXPECT_EQ(report["upgraded"], Json::array({"player_boost_item"}));
    // The upgraded table already existed, so the created ones are the rest.
    EXPECT_EQ(report["created"].size(), metas.All().size() - 1);

    // Old rows keep their values and get the new columns' defaults: the number 0 for amount and
    // the text "0" for infinite_date.
    EXPECT_EQ(TesselJson({"db", "dump", "player_boost_item"}),
              Json::parse(R"([{"id":5,"item_id":7,"amount":0,"infinite_date":"0"},
                              {"id":6,"item_id":8,"amount":0,"infinite_date":"0"}])"));
}

TEST_F(DatabaseCommandsTest, InitRecreatesAMasterTableItCannotUpgradeButNeverDropsAPlayerTable)
{
    // The old table has a column text where the current one has word. Init reports it as
    // recreated, and its row is gone.
    auto old = Sqlcipher("CREATE TABLE ng_word (id INTEGER PRIMARY KEY NOT NULL DEFAULT 1,"
                         "text TEXT NOT NULL DEFAULT '');\n"
                         "INSERT INTO ng_word VALUES (1, 'x');\n");
    ASSERT_EQ(old.exitCode, 0) << old.err;
    auto report = TesselJson({"db", "init"});
    EXPECT_EQ(report["recreated"], Json::array({"ng_word"}));
    EXPECT_EQ(TesselJson({"db", "dump", "ng_word"}), Json::array());
    // The stored statement is compared as text, so even the two spaces after TEXT must match.
    auto schema = Sqlcipher("SELECT sql FROM sqlite_master WHERE name = 'ng_word';\n");
    EXPECT_EQ(schema.out, "CREATE TABLE ng_word (id INTEGER PRIMARY KEY NOT NULL DEFAULT 1,"
                          "word TEXT  NOT NULL DEFAULT '')\n");

    // Swaps in a player table that init cannot bring up to date. Where ng_word was rebuilt, init
    // must now fail and name the table.
    auto player = Sqlcipher("DROP TABLE player_helper_item;\n"
                            "CREATE TABLE player_helper_item (id INTEGER PRIMARY KEY NOT NULL DEFAULT 1,"
                            "item_id TEXT NOT NULL DEFAULT '');\n"
                            "INSERT INTO player_helper_item VALUES (1, 'kept');\n");
    ASSERT_EQ(player.exitCode, 0) << player.err;
    auto refused = Tessel({"db", "init"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_THAT(refused.err, HasSubstr("cannot resolve: player_helper_item"));
    // The row is still there, so the refused run neither dropped nor emptied the table.
    EXPECT_EQ(Sqlcipher("SELECT item_id FROM player_helper_item;\n").out, "kept\n");
}

TEST_F(DatabaseCommandsTest, TablesAndDumpShowTheRowsByColumnType)
{
    ASSERT_EQ(Tessel({"db", "init"}).exitCode, 0);
    // The doubled quote is SQL's way to write one, and the line break is a real one inside the
    // value. The flags are stored as 1 and 0.
    auto insert =
        Sqlcipher("INSERT INTO player_option VALUES (1, 2, 0.5, 0.25, 1, 0);\n"
                  "INSERT INTO player_tutorial VALUES (3, 'it''s, a \"map\"\nsecond line ✓ 日本', 1);\n");
    ASSERT_EQ(insert.exitCode, 0) << insert.err;

    // The same stored integers come out by column type: 2 stays a number in character_list_order,
    // while 1 and 0 become true and false in the enable columns.
    EXPECT_EQ(TesselJson({"db", "dump", "player_option"}),
              Json::parse(R"([{"id":1,"character_list_order":2,"bgm_volume":0.5,"se_volume":0.25,
                              "enable_vibration":true,"enable_notice":false}])"));
    auto tutorial = TesselJson({"db", "dump", "player_tutorial"});
    ASSERT_EQ(tutorial.size(), 1u);
    EXPECT_EQ(tutorial[0]["tutorial_key"], "it's, a \"map\"\nsecond line ✓ 日本");
    EXPECT_EQ(tutorial[0]["is_completed"], true);

    auto tables = TesselJson({"db", "tables"});
    ASSERT_EQ(tables.size(), metas.All().size());
    // Keyed by name, so the checks do not depend on the order in which tables are listed.
    std::map<std::string, Json> rows;
    for (const auto& table : tables)
    {
        rows[table["name"]] = table["rows"];
    }
    EXPECT_EQ(rows["player_option"], 1);
    EXPECT_EQ(rows["player_tutorial"], 1);
    EXPECT_EQ(rows["announce"], 0);

    // The text form has one line per row and tabs between columns, so the value's line break is
    // written as a backslash and an n to keep the row on one line.
    auto text = Tessel({"db", "dump", "player_tutorial"});
    EXPECT_EQ(text.out, "id\ttutorial_key\tis_completed\n3\tit's, a \"map\"\\nsecond line ✓ 日本\ttrue\n");

    // The whole argument is taken as one table name, so the SQL after the semicolon is never run;
    // the row count below confirms that player_option survived.
    auto unknown = Tessel({"db", "dump", "player_tutorial; DROP TABLE player_option"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_THAT(unknown.err, HasSubstr("unknown table"));
    EXPECT_EQ(TesselJson({"db", "dump", "player_option"}).size(), 1u);
}

TEST_F(DatabaseCommandsTest, InspectingAFileWhoseWriterDiedRollsBackTheInterruptedWrite)
{
    ASSERT_EQ(Tessel({"db", "init"}).exitCode, 0);
    // These two committed rows are what must remain after the interrupted write is undone.
    ASSERT_EQ(Sqlcipher("INSERT INTO player_stage (id, stage_id) VALUES (1, 1), (2, 2);\n").exitCode, 0);

    // A write that already changed the file when its process died: copied while it is open.
    EntityStore writer;
    writer.Open(DatabaseFile(), DBConfigProvider(true, false, true), Key);
    // With a cache of two pages SQLite has to write changed pages to the file before the commit.
    // Without this the big write could stay in memory and the copied file would hold nothing to
    // undo.
    writer.Execute("PRAGMA cache_size = 2;");
    writer.BeginTransaction();
    std::vector<PlayerStage> stages(3000);
    for (std::size_t i = 0; i < stages.size(); ++i)
    {
        // Ids run from 10 to 3009, clear of the committed rows 1 and 2.
        stages[i].PrimaryIndex = static_cast<int>(i) + 10;
    }
    writer.Replace(metas.For<PlayerStage>(), std::span<const PlayerStage>(stages), ReplaceMode::SimpleBatch);
    const auto journal = DatabaseFile().string() + "-journal";
    const auto copy = folder.Path() / "copy";
    std::filesystem::create_directories(copy);
    // Both files are copied while the transaction is open: the database with its half-done write,
    // and the journal with the pages needed to undo it. The rollback below would clean up the pair
    // in place.
    std::filesystem::copy_file(DatabaseFile(), copy / "Master.db");
    std::filesystem::copy_file(journal, copy / "Master.db-journal");
    writer.RollbackTransaction();
    writer.Close();
    // The writer is closed by now, so the copies can take the place of its files. SQLite finds a
    // journal by name only, so it must again be the database's name plus "-journal".
    std::filesystem::remove(DatabaseFile());
    std::filesystem::rename(copy / "Master.db", DatabaseFile());
    std::filesystem::rename(copy / "Master.db-journal", journal);

    // Opening the file has to roll the journal back first, even though the command only lists
    // tables. A count of 2 shows that none of the 3000 rows remained.
    auto tables = Tessel({"--json", "db", "tables"});
    ASSERT_EQ(tables.exitCode, 0) << tables.err;
    const auto listed = Json::parse(tables.out);
    EXPECT_TRUE(std::any_of(listed.begin(), listed.end(),
                            [](const Json& table)
                            { return table["name"] == "player_stage" && table["rows"] == 2; }))
        << tables.out;
    // SQLite removes the journal once the rollback is complete.
    EXPECT_FALSE(std::filesystem::exists(journal));
}

TEST_F(DatabaseCommandsTest, InspectingWithoutADatabaseCreatesNothing)
{
    // The data folder exists but holds no file. A plain SQLite open would create one, so its
    // absence is checked apart from the error.
    auto result = Tessel({"db", "tables"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.err, HasSubstr("no database at"));
    EXPECT_FALSE(std::filesystem::exists(DatabaseFile()));
}

TEST_F(DatabaseCommandsTest, InitWaitsAsLongAsTheBusyTimeoutForAWriteLockHeldElsewhere)
{
    // Replaces the settings file of the constructor with one that also sets a short time-out.
    std::ofstream(SettingsFile()) << Json{{"database", {{"key", Key}, {"busyTimeoutMs", 400}}}}.dump();
    // Another connection holds the write lock of a file whose tables init must create.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(DatabaseFile().c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_key(holder, Key, static_cast<int>(std::strlen(Key))), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without anything having to be written.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);

    const auto start = std::chrono::steady_clock::now();
    // The measured time also covers starting the process, so only a lower limit can be checked.
    const auto locked = Tessel({"db", "init"});
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(locked.exitCode, 1);
    EXPECT_THAT(locked.err, HasSubstr("locked"));
    // SQLite's busy handler sleeps at least the whole time-out before it gives up.
    EXPECT_GE(waited, std::chrono::milliseconds(400));

    ASSERT_EQ(sqlite3_exec(holder, "ROLLBACK;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(holder);
    // The same command succeeds once the lock is gone, so the lock alone made it fail.
    EXPECT_EQ(Tessel({"db", "init"}).exitCode, 0);
}

TEST_F(DatabaseCommandsTest, UnixTimesPastTheYear2038AreStoredIn64BitsAlsoInAFileOfAnOlderBuild)
{
    // The tables as an older build wrote them, holding a time of 2023.
    const auto old =
        Sqlcipher("CREATE TABLE player_mission_key (id INTEGER PRIMARY KEY NOT NULL DEFAULT 1,mission_key "
                  "TEXT NOT NULL "
                  "DEFAULT '0',daily_count_update_time INTEGER NOT NULL DEFAULT 0,daily_count INTEGER NOT "
                  "NULL DEFAULT 0,"
                  "total_count INTEGER NOT NULL DEFAULT 0,continue_count INTEGER NOT NULL DEFAULT "
                  "0,max_count INTEGER NOT "
                  "NULL DEFAULT 0);\n"
                  "INSERT INTO player_mission_key VALUES (1, 'login', 1700000000, 1, 1, 1, 1);\n");
    ASSERT_EQ(old.exitCode, 0) << old.err;
    // SQLite's INTEGER columns hold up to 64 bits, so the old table needs no change and init
    // reports no upgrade.
    EXPECT_EQ(TesselJson({"db", "init"})["upgraded"], Json::array());

    EntityStore store;
    store.Open(DatabaseFile(), DBConfigProvider(true, false, true), Key);
    const auto& missionKeys = metas.For<PlayerMissionKey>();
    const auto& history = metas.For<PlayerGachaHistory>();
    auto keys = store.ExecuteSelect(missionKeys);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].DailyCountUpdateTime, 1700000000);
    // 2039-09-18, past the last second of a signed 32-bit time.
    constexpr long long Later = 2200000000;
    keys[0].DailyCountUpdateTime = Later;
    PlayerGachaHistory drawn;
    // The column is set by its position, 8, which the query at the end reads as created_time.
    history.SetIndexLongMember(drawn, 8, Later);
    store.Replace(missionKeys, std::span<const PlayerMissionKey>(keys), ReplaceMode::SafeBatch);
    store.Replace(history, std::span<const PlayerGachaHistory>(&drawn, 1), ReplaceMode::SafeBatch);
    // Reading the value back tests the way in and the way out: cut to 32 bits, 2200000000 would
    // return as -2094967296.
    EXPECT_EQ(history.GetIndexLongMember(store.ExecuteSelect(history).at(0), 8), Later);
    store.Close();

    // The shell reads the stored numbers without the program's own conversions, in the order of
    // the two queries.
    const auto stored = Sqlcipher("SELECT daily_count_update_time FROM player_mission_key;\n"
                                  "SELECT created_time FROM player_gacha_history;\n");
    ASSERT_EQ(stored.exitCode, 0) << stored.err;
    EXPECT_EQ(stored.out, "2200000000\n2200000000\n");
}
