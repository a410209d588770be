/*
 * Exercises the entity store on a real encrypted file: opening with a key, creating or upgrading
 * tables from their metas, replacing rows in four modes, reading them back and closing. Tests open
 * the store themselves, since some need it closed at first. Failures are provoked with triggers,
 * missing tables, locks and damaged files, then checked twice: by the text of the error and by
 * what the table holds afterwards. Error texts are compared closely because they must name the
 * table and row without giving away keys or values.
 */
#include "data/EntityStore.h"

#include "data/tests/support/StoreFixture.h"
#include "engine/Files/Settings.h"
#include "engine/Log/TestLogSink.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

using namespace Tessel;
using ::testing::HasSubstr;
using ::testing::Not;

namespace
{
// Simple or Safe decides whether duplicate ids within one call are refused; Batch or Sequential
// decides whether several rows share a statement or each row gets its own.
constexpr ReplaceMode AllModes[] = {ReplaceMode::SimpleBatch, ReplaceMode::SafeBatch,
                                    ReplaceMode::SimpleSequential, ReplaceMode::SafeSequential};

PlayerAnnounce Announce(int id, int announceId, bool isRead = false)
{
    PlayerAnnounce row;
    row.PrimaryIndex = id;
    row.AnnounceId = announceId;
    row.IsRead = isRead;
    return row;
}

std::vector<std::pair<int, int>> Ids(const std::vector<PlayerAnnounce>& rows)
{
    std::vector<std::pair<int, int>> ids;
    for (const auto& row : rows)
    {
        ids.emplace_back(row.PrimaryIndex, row.AnnounceId);
    }
    return ids;
}

// Gives the error text of a DatabaseException. Other exceptions pass through and fail the test,
// and an action that succeeds yields a text that matches none of the expected errors.
std::string ErrorOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const DatabaseException& e)
    {
        return e.what();
    }
    return "(no error)";
}
} // namespace

class EntityStoreTest : public Testing::StoreFixture
{
};

TEST_F(EntityStoreTest, PreparesEveryTableOnceThenFindsThemUnchanged)
{
    Open();
    for (const auto* meta : metas.All())
    {
        EXPECT_FALSE(store.HasTable(*meta));
        EXPECT_EQ(store.PrepareTable(*meta), TablePreparation::Created) << meta->TableName();
    }
    for (const auto* meta : metas.All())
    {
        EXPECT_TRUE(store.HasTable(*meta));
        // The second pass must find the tables just created and change nothing, as happens at each
        // later start of the program.
        EXPECT_EQ(store.PrepareTable(*meta), TablePreparation::Unchanged) << meta->TableName();
        EXPECT_EQ(store.CountRows(*meta), 0);
    }
}

TEST_F(EntityStoreTest, TextRealAndBooleanValuesRoundTripInEveryMode)
{
    Open();
    const auto& meta = Meta<Gacha::PatternEntity>();
    const auto& option = Meta<PlayerOption>();
    store.PrepareTable(meta);
    store.PrepareTable(option);

    const std::string texts[] = {"it's",         "''", "a,b),(c", "line one\nline two\r\n",
                                 "日本語 ✓ ÄÖÜ", "",   "--;DROP"};
    std::vector<Gacha::PatternEntity> rows;
    for (const auto& text : texts)
    {
        auto& row = rows.emplace_back();
        row.PrimaryIndex = static_cast<int>(rows.size());
        row.ItemType = text;
        // Stays next to the lower limit of 32 bits: the first row gets -2147483647. Together with
        // the maximum below, this would reveal a value narrowed or changed in sign on the way.
        row.Weight = std::numeric_limits<std::int32_t>::min() + row.PrimaryIndex;
        row.ItemVal = std::numeric_limits<std::int32_t>::max();
    }
    PlayerOption settings;
    settings.BgmVolume = 0.1f;
    settings.SeVolume = 1.0f / 3.0f;
    settings.EnableVibration = true;

    for (auto mode : AllModes)
    {
        // Each mode writes the same seven rows over those of the mode before, so the count stays
        // at seven.
        store.ReplaceAll(meta, std::span<const Gacha::PatternEntity>(rows), mode);
        auto read = store.ExecuteSelect(meta);
        ASSERT_EQ(read.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
        {
            EXPECT_EQ(read[i].ItemType, rows[i].ItemType);
            EXPECT_EQ(read[i].Weight, rows[i].Weight);
            EXPECT_EQ(read[i].ItemVal, rows[i].ItemVal);
        }

        store.Replace(option, std::span<const PlayerOption>(&settings, 1), mode);
        auto stored = store.ExecuteSelect(option);
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].BgmVolume, 0.1f); // exactly the float that was written
        // One third has no exact binary form, yet equality holds: a float widened to SQLite's
        // 8-byte real and narrowed again is the same float.
        EXPECT_EQ(stored[0].SeVolume, 1.0f / 3.0f);
        EXPECT_TRUE(stored[0].EnableVibration);
        // Left at its default beside a flag that is true, so swapped boolean columns would show.
        EXPECT_FALSE(stored[0].EnableNotice);
    }
}

TEST_F(EntityStoreTest, BatchesLargerThanOneStatementKeepEveryRow)
{
    Open();
    const auto& meta = Meta<Gacha::PatternEntity>();
    store.PrepareTable(meta);
    std::vector<Gacha::PatternEntity> rows(4000);
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        rows[i].PrimaryIndex = static_cast<int>(i) + 1;
        // Gives neighbouring rows different text, 400,000 characters in total. The last row, at
        // index 3999, gets a hundred times 'v' (3999 % 26 is 21), so a row lost or misplaced where
        // two statements meet can be noticed.
        rows[i].ItemType = std::string(100, 'a' + static_cast<char>(i % 26));
    }
    store.Replace(meta, std::span<const Gacha::PatternEntity>(rows), ReplaceMode::SimpleBatch);
    auto read = store.ExecuteSelect(meta);
    ASSERT_EQ(read.size(), rows.size());
    EXPECT_EQ(read.back().PrimaryIndex, 4000);
    EXPECT_EQ(read.back().ItemType, rows.back().ItemType);
}

TEST_F(EntityStoreTest, AFailedReplaceLeavesTheTableAsItWas)
{
    Open();
    const auto& meta = Meta<Gacha::PatternEntity>();
    store.PrepareTable(meta);
    std::vector<Gacha::PatternEntity> before(2);
    before[0].PrimaryIndex = 1;
    before[1].PrimaryIndex = 2;
    store.Replace(meta, std::span<const Gacha::PatternEntity>(before), ReplaceMode::SimpleBatch);
    // Refuses a single chosen row in the middle of a write. It is created after the first two rows
    // are stored and stays in force for each mode below.
    store.Execute("CREATE TRIGGER refuse BEFORE INSERT ON pattern WHEN NEW.weight = 99 "
                  "BEGIN SELECT RAISE(ABORT, 'weight 99 refused'); END;");

    // The refused row comes after more than one batch statement's worth of rows.
    std::vector<Gacha::PatternEntity> update(1000);
    for (std::size_t i = 0; i < update.size(); ++i)
    {
        update[i].PrimaryIndex = static_cast<int>(i) + 1;
        update[i].ItemType = std::string(300, 'x');
    }
    // This is the row with PrimaryIndex 951, so 950 acceptable rows come before it and have to be
    // undone.
    update[950].Weight = 99;
    auto ids = [&]
    {
        std::vector<int> read;
        for (const auto& row : store.ExecuteSelect(meta))
        {
            read.push_back(row.PrimaryIndex);
            // The update reuses ids 1 and 2 with 300 characters of text. Comparing ids alone would
            // miss these two rows being overwritten, but their text must still be empty.
            EXPECT_EQ(row.ItemType, "");
        }
        return read;
    };
    for (auto mode : AllModes)
    {
        auto error =
            ErrorOf([&] { store.Replace(meta, std::span<const Gacha::PatternEntity>(update), mode); });
        EXPECT_THAT(error, HasSubstr("pattern: result is not ok , query : REPLACE INTO pattern"));
        EXPECT_THAT(error, HasSubstr("error : weight 99 refused"));
        // The store ended the transaction it had begun; one left open would make the next mode's
        // Replace join it.
        EXPECT_FALSE(store.IsInTransaction());
        EXPECT_EQ(ids(), (std::vector<int>{1, 2}));

        // Here the old rows must also come back if they were removed before the failing insert.
        error = ErrorOf([&] { store.ReplaceAll(meta, std::span<const Gacha::PatternEntity>(update), mode); });
        EXPECT_THAT(error, HasSubstr("weight 99 refused"));
        EXPECT_EQ(ids(), (std::vector<int>{1, 2}));
    }
}

TEST_F(EntityStoreTest, ReplaceJoinsTheCallersTransaction)
{
    Open();
    const auto& meta = Meta<PlayerAnnounce>();
    store.PrepareTable(meta);
    const std::vector<PlayerAnnounce> rows{Announce(1, 10)};
    store.BeginTransaction();
    store.Replace(meta, std::span<const PlayerAnnounce>(rows), ReplaceMode::SafeBatch);
    // Replace found a transaction open and left it so. Had it committed on its own, the row would
    // survive the rollback below.
    EXPECT_TRUE(store.IsInTransaction());
    store.RollbackTransaction();
    EXPECT_TRUE(store.ExecuteSelect(meta).empty());
}

TEST_F(EntityStoreTest, SingleTablesRefuseAnyPrimaryIndexButOne)
{
    Open();
    const auto& meta = Meta<PlayerInfo>();
    store.PrepareTable(meta);
    PlayerInfo info;
    info.LoginCount = 3;
    store.Replace(meta, std::span<const PlayerInfo>(&info, 1), ReplaceMode::SafeSequential);

    PlayerInfo other;
    other.PrimaryIndex = 2;
    for (auto mode : AllModes)
    {
        // The simple modes refuse this as well: the rule belongs to the table, not to the mode.
        EXPECT_EQ(ErrorOf([&] { store.Replace(meta, std::span<const PlayerInfo>(&other, 1), mode); }),
                  "player_info: table attribute is Single, but PrimaryIndex not 1. PrimaryIndex:2");
    }
    auto stored = store.ExecuteSelect(meta);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].LoginCount, 3);
}

TEST_F(EntityStoreTest, SafeModesRefuseRowsSharingAPrimaryIndex)
{
    Open();
    const auto& meta = Meta<PlayerAnnounce>();
    store.PrepareTable(meta);
    // Id 1 comes twice, with 10 and then 30. The safe modes reject the whole call, so the valid
    // row 2 is not stored either.
    const std::vector<PlayerAnnounce> rows{Announce(1, 10), Announce(2, 20), Announce(1, 30)};
    for (auto mode : {ReplaceMode::SafeBatch, ReplaceMode::SafeSequential})
    {
        EXPECT_EQ(ErrorOf([&] { store.Replace(meta, std::span<const PlayerAnnounce>(rows), mode); }),
                  "player_announce: PrimaryIndex 1 appears more than once in one Replace");
        EXPECT_TRUE(store.ExecuteSelect(meta).empty());
    }
    // Without the check the rows are applied in order and the later one wins: id 1 ends with 30.
    store.Replace(meta, std::span<const PlayerAnnounce>(rows), ReplaceMode::SimpleBatch);
    EXPECT_EQ(Ids(store.ExecuteSelect(meta)), (std::vector<std::pair<int, int>>{{1, 30}, {2, 20}}));
}

TEST_F(EntityStoreTest, OlderTablesGainTheMissingColumnsWithTheirDefaults)
{
    Open();
    // As an older build wrote them: without the last columns.
    store.Execute("CREATE TABLE player_guest_always (id INTEGER PRIMARY KEY NOT NULL DEFAULT 1,"
                  "guest_always_id INTEGER NOT NULL DEFAULT 0);"
                  "INSERT INTO player_guest_always VALUES (1, 11), (2, 22);"
                  "CREATE TABLE player_boost_item (id INTEGER PRIMARY KEY NOT NULL DEFAULT 1,"
                  "item_id INTEGER NOT NULL DEFAULT 0);"
                  "INSERT INTO player_boost_item VALUES (5, 7);");

    // The old table lacks one column that the meta has. It is added in place, so both rows keep
    // their ids and values and take the new column's default.
    EXPECT_EQ(store.PrepareTable(Meta<PlayerGuestAlways>()), TablePreparation::Upgraded);
    EXPECT_EQ(store.PrepareTable(Meta<PlayerBoostItem>()), TablePreparation::Upgraded);
    // The upgrade must be complete after one call, or the table would be altered again at each
    // start.
    EXPECT_EQ(store.PrepareTable(Meta<PlayerBoostItem>()), TablePreparation::Unchanged);

    auto guests = store.ExecuteSelect(Meta<PlayerGuestAlways>());
    ASSERT_EQ(guests.size(), 2u);
    EXPECT_EQ(guests[1].GuestAlwaysId, 22);
    EXPECT_TRUE(guests[0].IsNew); // DEFAULT true
    EXPECT_TRUE(guests[1].IsNew);
    auto items = store.ExecuteSelect(Meta<PlayerBoostItem>());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].PrimaryIndex, 5);
    EXPECT_EQ(items[0].ItemId, 7);
    EXPECT_EQ(items[0].Amount, 0);
    EXPECT_EQ(items[0].InfiniteDate, "0");
}

TEST_F(EntityStoreTest, ColumnDifferencesThatAddingCannotFixAreReportedAndLeftAlone)
{
    Open();
    store.Execute("CREATE TABLE player_helper_item (id INTEGER PRIMARY KEY NOT NULL DEFAULT 1,"
                  "item_id TEXT NOT NULL DEFAULT '');"
                  "INSERT INTO player_helper_item VALUES (1, 'x');");
    Engine::ScopedTestLog log;
    // The column exists but with a different type, which adding columns cannot change. The result
    // is reported and logged as an error rather than thrown.
    EXPECT_EQ(store.PrepareTable(Meta<PlayerHelperItem>()), TablePreparation::Unresolved);
    EXPECT_EQ(
        log->Messages(Engine::LogType::Error),
        std::vector<std::string>{"player_helper_item is can not resolve column diff of add, db column types "
                                 "id INTEGER,item_id TEXT"});
    // The row is still there, so the table was not dropped and created anew.
    EXPECT_EQ(store.CountRows(Meta<PlayerHelperItem>()), 1);
}

TEST_F(EntityStoreTest, AWrongKeyOrADamagedFileIsRefusedAtOpen)
{
    Open();
    // Puts encrypted content into the file, so that a wrong key has something to fail on.
    store.PrepareTable(Meta<PlayerAnnounce>());
    store.Close();

    auto wrongKey = ErrorOf([&] { Open("another-key"); });
    EXPECT_THAT(wrongKey, HasSubstr("SQLiteHelper.Key result is not ok"));
    EXPECT_THAT(wrongKey, HasSubstr("(wrong key or not a database)"));
    EXPECT_THAT(wrongKey, HasSubstr("file is encrypted or is not a database"));
    // The error may be logged or shown, so the key that was tried must not appear in it.
    EXPECT_THAT(wrongKey, Not(HasSubstr("another-key")));
    EXPECT_FALSE(store.IsOpen());

    EXPECT_THAT(ErrorOf([&] { Open(""); }), HasSubstr("the key is empty"));

    // Replaces the whole file with 4096 equal bytes. SQLCipher cannot tell such a file from one
    // with another key, hence the same message for both.
    std::ofstream(DatabasePath(), std::ios::binary | std::ios::trunc) << std::string(4096, '\x5a');
    EXPECT_THAT(ErrorOf([&] { Open(); }), HasSubstr("(wrong key or not a database)"));
}

TEST_F(EntityStoreTest, ALockHeldByAnotherConnectionIsReportedAsALock)
{
    Open();
    store.PrepareTable(Meta<PlayerAnnounce>());
    store.Close();

    EntityStore other;
    other.Open(DatabasePath(), DBConfigProvider(true, false, true), TestKey);
    // An exclusive lock in rollback-journal mode keeps other connections from reading too, so the
    // next open already fails on its first read.
    other.Execute("BEGIN EXCLUSIVE;");
    // With no waiting time the open fails at once instead of retrying while the lock is held.
    Engine::Settings::Instance().Set("database.busyTimeoutMs", 0);
    const auto locked = ErrorOf([&] { Open(); });
    Engine::Settings::Instance().Set("database.busyTimeoutMs", nullptr);
    EXPECT_THAT(locked, HasSubstr("is locked by another connection"));
    EXPECT_THAT(locked, HasSubstr("database is locked"));
    // A lock and a wrong key both surface while the file is being opened; taking one for the other
    // would make a good database look unreadable.
    EXPECT_THAT(locked, Not(HasSubstr("wrong key")));
    EXPECT_FALSE(store.IsOpen());

    other.Execute("COMMIT;");
    Open();
    EXPECT_TRUE(store.HasTable(Meta<PlayerAnnounce>()));
}

TEST_F(EntityStoreTest, AReadOnlyOpenRollsBackTheJournalOfAnInterruptedWrite)
{
    const auto& meta = Meta<Gacha::PatternEntity>();
    Open();
    store.PrepareTable(meta);
    std::vector<Gacha::PatternEntity> committed(3);
    for (std::size_t i = 0; i < committed.size(); ++i)
    {
        committed[i].PrimaryIndex = static_cast<int>(i) + 1;
    }
    store.Replace(meta, std::span<const Gacha::PatternEntity>(committed), ReplaceMode::SimpleBatch);

    // A write that has already changed the file: with a tiny page cache the new pages spill into
    // the file while the journal keeps the old ones. A copy taken now is a file whose writer died.
    store.Execute("PRAGMA cache_size = 2;");
    store.BeginTransaction();
    std::vector<Gacha::PatternEntity> uncommitted(2000);
    for (std::size_t i = 0; i < uncommitted.size(); ++i)
    {
        // Ids 10 to 2009 stay clear of the committed 1 to 3. The 400,000 characters of text far
        // exceed a cache of two pages, which forces changed pages out to the file.
        uncommitted[i].PrimaryIndex = static_cast<int>(i) + 10;
        uncommitted[i].ItemType = std::string(200, 'n');
    }
    store.Replace(meta, std::span<const Gacha::PatternEntity>(uncommitted), ReplaceMode::SimpleBatch);
    const auto crashed = folder.Path() / "crashed";
    std::filesystem::create_directories(crashed);
    const auto journal = DatabasePath().string() + "-journal";
    // Without a journal on disk the copy would not resemble an interrupted write and the test
    // would prove nothing.
    ASSERT_TRUE(std::filesystem::exists(journal));
    std::filesystem::copy_file(DatabasePath(), crashed / "Master.db");
    // SQLite looks for the journal under the database's name plus "-journal", so the copy must
    // follow that pattern. Nobody holds a lock on the copied file, which is how SQLite recognises
    // a journal left by a dead writer.
    std::filesystem::copy_file(journal, crashed / "Master.db-journal");
    store.RollbackTransaction();
    store.Close();

    EntityStore reader;
    reader.Open(crashed / "Master.db", DBConfigProvider(true, false, true), TestKey, OpenMode::ReadOnly);
    // The three committed rows remain and none of the 2000 others. Recovery has to write to the
    // file, even though the caller asked for reading.
    EXPECT_EQ(reader.CountRows(meta), 3);
    EXPECT_FALSE(std::filesystem::exists(crashed / "Master.db-journal"));
}

TEST_F(EntityStoreTest, ValuesAreBoundSoErrorsNameTheRowButNeverItsValues)
{
    Open();
    const auto& meta = Meta<PlayerAccount>();
    store.PrepareTable(meta);
    store.Execute("CREATE TRIGGER refuse BEFORE INSERT ON player_account "
                  "BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    PlayerAccount account;
    // Pasted into the statement text, the quote would end the value and the rest would run as SQL.
    // The line break would also split an error that quoted it.
    account.LoginToken = "secret-token\nsecond line'); DROP TABLE player_account; --";
    // The length is given because a plain literal would stop at the first zero. Eleven counts
    // "nul", the zero, "inside" and the literal's closing zero.
    account.NickName = std::string("nul\0inside", 11);
    const auto error = ErrorOf(
        [&]
        { store.Replace(meta, std::span<const PlayerAccount>(&account, 1), ReplaceMode::SafeSequential); });
    // The statement appears with its placeholders and the row by its id. Code 1811 is SQLite's
    // extended form of result 19, a constraint failure, and says that a trigger raised it.
    EXPECT_EQ(
        error,
        "player_account: result is not ok , query : REPLACE INTO player_account (id,user_id,login_token,"
        "displayable_user_id,nick_name,last_login_at,game_start_at) VALUES (?,?,?,?,?,?,?);, row id : 1, "
        "result : 19, code : 1811, error : disk full");

    store.Execute("DROP TRIGGER refuse;");
    store.Replace(meta, std::span<const PlayerAccount>(&account, 1), ReplaceMode::SafeSequential);
    const auto stored = store.ExecuteSelect(meta);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].LoginToken, account.LoginToken);
    EXPECT_EQ(stored[0].NickName, account.NickName); // the U+0000 and what follows it are kept
    EXPECT_TRUE(store.HasTable(meta));
}

TEST_F(EntityStoreTest, NonFiniteNumbersAreRefusedWithTableRowAndColumn)
{
    Open();
    const auto& meta = Meta<PlayerOption>();
    store.PrepareTable(meta);
    PlayerOption kept;
    kept.BgmVolume = 0.5f;
    store.Replace(meta, std::span<const PlayerOption>(&kept, 1), ReplaceMode::SafeSequential);
    for (float value : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                        std::numeric_limits<float>::quiet_NaN()})
    {
        PlayerOption option;
        option.SeVolume = value;
        EXPECT_EQ(
            ErrorOf(
                [&]
                { store.Replace(meta, std::span<const PlayerOption>(&option, 1), ReplaceMode::SafeBatch); }),
            "player_option: cannot write row id 1, column se_volume: the value is not a finite number");
    }
    auto writer = store.Writer(meta);
    writer.BindLong(0, 1);
    // 1e39 is finite as a double but beyond the largest float, about 3.4e38, so the column's float
    // could not hold it. Column indexes start at 0 with the id, which makes 2 bgm_volume.
    EXPECT_THAT(ErrorOf([&] { writer.BindDouble(2, 1e39); }),
                HasSubstr("column bgm_volume: the value is not a finite"));
    const auto stored = store.ExecuteSelect(meta);
    // The refused options had the same id as the kept row, so a write that slipped through would
    // have replaced it.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].BgmVolume, 0.5f);
}

TEST_F(EntityStoreTest, StatementErrorsNameTheTableAndSQLitesMessage)
{
    const auto& meta = Meta<PlayerAnnounce>();
    // The store is not open yet, so the message comes from the store and has no SQLite result or
    // code, unlike the one for the missing table below.
    EXPECT_EQ(
        ErrorOf([&] { store.ExecuteSelect(meta); }),
        "fail LoadEntities, player_announce: need to be after Open, query : SELECT * FROM player_announce;");
    Open();
    EXPECT_EQ(ErrorOf([&] { store.Execute(""); }), "Master.db: query is null or empty");
    EXPECT_EQ(ErrorOf([&] { store.ExecuteSelect(meta); }),
              "fail LoadEntities, player_announce: _sqlite3_prepare_v2 result not ok, query : SELECT * FROM "
              "player_announce;, result : 1, code : 1, error : no such table: player_announce");
}

TEST_F(EntityStoreTest, ActionLoggingWritesEachOperationButNeverTheKey)
{
    Engine::ScopedTestLog log;
    Open(TestKey, true);
    const auto& meta = Meta<PlayerAnnounce>();
    store.PrepareTable(meta);
    const std::vector<PlayerAnnounce> rows{Announce(1, 10)};
    store.Replace(meta, std::span<const PlayerAnnounce>(rows), ReplaceMode::SafeSequential);
    store.ExecuteSelect(meta);
    store.Close();

    const std::string prefix = "[Storage Action Log] ";
    // The whole list is compared, so an extra, missing or reordered entry fails. The Replace entry
    // comes before the start and commit of the transaction it opens.
    EXPECT_EQ(log->Messages(), (std::vector<std::string>{
                                   prefix + "DB Open " + DatabasePath().string(),
                                   prefix + "DB CreateTable player_announce",
                                   prefix + "DB Replace SafeSequential player_announce / count : 1",
                                   prefix + "DB Replace StartTransaction",
                                   prefix + "DB Replace CommitTransaction",
                                   prefix + "DB ExecuteSelect player_announce / query : SELECT * FROM "
                                            "player_announce;, resultCount : 1",
                                   prefix + "DB Close " + DatabasePath().string(),
                               }));
    for (const auto& message : log->Messages())
    {
        EXPECT_THAT(message, Not(HasSubstr(TestKey)));
    }
}
