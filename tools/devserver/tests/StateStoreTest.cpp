/*
 * Checks StateStore on real database files: what a commit leaves behind, what an abandoned
 * transaction leaves behind, and how the constructor treats a file it didn't create. The tests
 * close a store by ending its scope and open another on the same path, so the values they compare
 * come from the file and not from memory. The last test builds a file with an older table layout
 * first and expects the store to open it with its rows intact.
 */
#include "tools/devserver/StateStore.h"

#include "tools/devserver/tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace Tessel::DevServer;

TEST(StateStoreTest, CommittedChangesSurviveReopeningAndUncommittedOnesVanish)
{
    TempFolder folder;
    auto file = folder.path / "state.db";
    UserRecord user;
    user.userId = "u1";
    user.displayableId = "1234567890";
    user.loginTokenDigest = "digest";
    // Quotes and a semicolon would break a statement put together from text. Reading the name back
    // unchanged shows that it was stored as a plain value.
    user.nickname = "name's \"quoted\"; DROP TABLE users; --";
    user.paid = 5;
    {
        StateStore store(file);
        // Declared after the store, so it is destroyed before it. The transaction refers to the
        // store and must not outlive it.
        StateStore::Transaction transaction(store);
        store.InsertUser(user);
        transaction.Commit();
    }
    {
        StateStore store(file);
        // This scope ends without Commit, so both the update to 99 and the purchase have to be
        // gone when the file is opened again.
        StateStore::Transaction transaction(store);
        auto changed = *store.FindUser("u1");
        changed.paid = 99;
        store.UpdateUser(changed);
        store.InsertPurchase({"T-1", "u1", 2, "gem_100", "120", "JPY", 100, 1});
    }
    StateStore store(file);
    auto found = store.FindUser("u1");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->paid, 5);
    EXPECT_EQ(found->nickname, user.nickname);
    EXPECT_TRUE(store.IsDisplayableIdTaken("1234567890"));
    EXPECT_FALSE(store.FindPurchase("T-1").has_value());
    EXPECT_FALSE(store.FindUser("u2").has_value());
}

TEST(StateStoreTest, AFileThatIsNotADatabaseIsRefusedWithItsName)
{
    TempFolder folder;
    // The file exists and has content, but lacks the header of an SQLite database.
    std::ofstream(folder.path / "state.db") << std::string(4096, 'x');
    try
    {
        StateStore store(folder.path / "state.db");
        // Reached only if the constructor accepts the file, which would otherwise let the test
        // pass without any check.
        ADD_FAILURE();
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string(e.what()).find("state.db"), std::string::npos) << e.what();
    }
}

TEST(StateStoreTest, AStateFileFromBeforeTheRepeatColumnsIsOpenedAndKeepsItsRows)
{
    // The tables as the server wrote them before a repeat knew its parameters and tokens,
    // written by the sqlite3 command line.
    TempFolder folder;
    const auto file = folder.path / "state.db";
    const std::string oldSchema =
        "CREATE TABLE users (user_id TEXT PRIMARY KEY, displayable_id TEXT NOT NULL UNIQUE, "
        "login_token_digest "
        "TEXT NOT NULL, access_token_digest TEXT NOT NULL, token_issued_at INTEGER NOT NULL, platform "
        "INTEGER NOT "
        "NULL, nickname TEXT NOT NULL, paid INTEGER NOT NULL, free INTEGER NOT NULL, game_start_at INTEGER "
        "NOT "
        "NULL, last_login_at INTEGER NOT NULL, migration_count INTEGER NOT NULL);"
        "CREATE TABLE request_answers (user_id TEXT NOT NULL, request_id TEXT NOT NULL, path TEXT NOT NULL, "
        "caller_token_digest TEXT NOT NULL, answer TEXT NOT NULL, token_holder TEXT NOT NULL, answered_at "
        "INTEGER "
        "NOT NULL, PRIMARY KEY (user_id, request_id));"
        "INSERT INTO users VALUES ('u1', '1234567890', 'l', 'a', 7, 2, 'n', 5, 6, 1, 1, 0);"
        "INSERT INTO request_answers VALUES ('u1', 'r1', '/api/sp', 'c', '[]', 'u1', 7);";
    // The shell receives the SQL in double quotes and the path in single quotes, so the SQL itself
    // may hold only single quotes. The test needs sqlite3 on the PATH, and a missing program fails
    // here through its non-zero status.
    ASSERT_EQ(std::system(("sqlite3 '" + file.string() + "' \"" + oldSchema + "\"").c_str()), 0);

    StateStore store(file);
    const auto user = store.FindUser("u1");
    ASSERT_TRUE(user.has_value());
    EXPECT_EQ(user->paid, 5);
    // The old row has no value for this field, nor for issuedTokenDigest below, so both must read
    // as their defaults.
    EXPECT_FALSE(user->accessTokenUsed);
    const auto answer = store.FindRequestAnswer("u1", "r1");
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->path, "/api/sp");
    EXPECT_EQ(answer->issuedTokenDigest, "");
    // Writing the digest and reading it back shows that the old row can also take a new value, not
    // just a default.
    store.UpdateRequestAnswerToken("u1", "r1", "digest");
    EXPECT_EQ(store.FindRequestAnswer("u1", "r1")->issuedTokenDigest, "digest");
}
