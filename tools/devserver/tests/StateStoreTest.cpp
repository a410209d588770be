#include "tools/devserver/StateStore.h"

#include "tools/devserver/tests/support/TempFolder.h"

#include <gtest/gtest.h>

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
    user.nickname = "name's \"quoted\"; DROP TABLE users; --";
    user.paid = 5;
    {
        StateStore store(file);
        StateStore::Transaction transaction(store);
        store.InsertUser(user);
        transaction.Commit();
    }
    {
        StateStore store(file);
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
    std::ofstream(folder.path / "state.db") << std::string(4096, 'x');
    try
    {
        StateStore store(folder.path / "state.db");
        ADD_FAILURE();
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string(e.what()).find("state.db"), std::string::npos) << e.what();
    }
}
