/*
 * Checks where the database key comes from: the built-in one while the setting is null, otherwise
 * the setting's text. The built-in key is also used to create a database and open it again.
 */
#include "data/EncryptKeyProvider.h"

#include "data/EntityStore.h"
#include "data/tests/support/TempFolder.h"
#include "engine/Files/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

using namespace Tessel;

namespace
{
// Restores the setting whatever the test set.
struct KeySettingGuard
{
    // Runs even when a test throws or returns early, so no later test inherits the key.
    ~KeySettingGuard() { Engine::Settings::Instance().Set("database.key", nullptr); }
};
} // namespace

// Key values are compared with EXPECT_TRUE so that a failure never prints a key.
TEST(EncryptKeyProviderTest, TheBuiltInKeyIsUnscrambledPrintableTextThatOpensTheSameFileAgain)
{
    KeySettingGuard guard;
    Engine::Settings::Instance().Set("database.key", nullptr);
    const auto key = EncryptKeyProvider().ProvideEncryptKey();
    EXPECT_GE(key.size(), 16u);
    // The parameter is unsigned because isalnum is undefined for negative char values.
    EXPECT_TRUE(std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c); }));

    Testing::TempFolder folder;
    const DBConfigProvider config(true, false, true);
    EntityStore store;
    store.Open(folder.Path() / "Master.db", config, key);
    store.Execute("CREATE TABLE t (id INTEGER);");
    store.Close();
    // A new provider must give the same key again, or Open would throw here.
    store.Open(folder.Path() / "Master.db", config, EncryptKeyProvider().ProvideEncryptKey());
    EXPECT_TRUE(store.IsOpen());
}

TEST(EncryptKeyProviderTest, TheSettingOverridesTheBuiltInKey)
{
    KeySettingGuard guard;
    const auto builtIn = EncryptKeyProvider().ProvideEncryptKey();
    Engine::Settings::Instance().Set("database.key", "from-the-settings");
    const auto key = EncryptKeyProvider().ProvideEncryptKey();
    EXPECT_TRUE(key == "from-the-settings");
    EXPECT_FALSE(key == builtIn);
}
