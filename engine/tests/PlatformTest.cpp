/*
 * Checks settings files, seeded random numbers and saved player preferences, using real files in
 * temporary folders. Random and PlayerPrefs keep state for the whole process, so tests put it in a
 * known state first: a seed for the generator, and for the preferences a new data path followed by
 * Reload. Reload also plays the part of a restart, since it discards what was not saved and reads
 * the file again.
 */
#include "engine/Files/Paths.h"
#include "engine/Files/PlayerPrefs.h"
#include "engine/Files/Random.h"
#include "engine/Files/Settings.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

using namespace Engine;

TEST(SettingsTest, FileSectionsOverrideDefaultsAndBadFilesAreNamed)
{
    TemporaryFolder dir;
    auto file = dir.Path() / "settings.json";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before LoadFile reads it.
    std::ofstream(file)
        << R"({"database": {"key": "from-file"}, "server": {"maxRetryCount": 5, "ratio": 0.5}})";
    Settings settings;
    EXPECT_EQ(settings.GetString("database.key", "built-in"), "built-in");
    settings.LoadFile(file);
    EXPECT_EQ(settings.GetString("database.key", "built-in"), "from-file");
    EXPECT_EQ(settings.GetInt("server.maxRetryCount", 3), 5);
    EXPECT_DOUBLE_EQ(settings.GetDouble("server.ratio", 1), 0.5);
    EXPECT_EQ(settings.GetInt("server.timeoutSeconds", 10), 10);
    // A missing key gives the default, but a key holding another kind of value is an error.
    EXPECT_THROW(settings.GetInt("database.key", 0), SettingsError);
    EXPECT_EQ(settings.GetInt32("server.maxRetryCount", 3), 5);
    // This is 2^32, which fits into 64 bits but not into 32, so GetInt32 must throw instead of
    // returning a shortened number.
    settings.Set("server.big", 4294967296LL);
    EXPECT_THROW(settings.GetInt32("server.big", 0), SettingsError);

    // The three files fail in different ways: valid JSON with text where a section belongs, JSON
    // that is cut off, and a file that does not exist.
    std::ofstream(dir.Path() / "bad.json") << R"({"database": "flat"})";
    std::ofstream(dir.Path() / "broken.json") << "{";
    for (const char* name : {"bad.json", "broken.json", "missing.json"})
    {
        try
        {
            settings.LoadFile(dir.Path() / name);
            // Without this, a load that wrongly succeeds would pass unnoticed, since the check is
            // in the catch block.
            ADD_FAILURE() << name;
        }
        catch (const SettingsError& e)
        {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
}

TEST(RandomTest, SeededRangesAreRepeatableAndStayInBounds)
{
    Random::InitState(7);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i)
    {
        first.push_back(Random::Range(0, 3));
    }
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 50; ++i)
    {
        int value = Random::Range(0, 3);
        EXPECT_EQ(value, first[i]);
        seen.insert(value);
    }
    // The upper bound is left out for integers: Range(0, 3) gives 0, 1 and 2. An empty range, as
    // in the next line, returns its lower bound.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(Random::Range(4, 4), 4);
    for (int i = 0; i < 100; ++i)
    {
        float value = Random::Range(1.0f, 2.0f);
        EXPECT_GE(value, 1.0f);
        // For floats the upper bound itself is accepted as a result.
        EXPECT_LE(value, 2.0f);
    }
}

// Draws inside a scope come from its own seeded generator; the process-wide sequence goes on
// afterwards as if they had not happened, also with scopes inside scopes.
TEST(RandomTest, AScopeDrawsFromItsOwnGeneratorAndLeavesTheSequenceAlone)
{
    auto draws = [](int count)
    {
        std::vector<int> values;
        for (int i = 0; i < count; ++i)
        {
            values.push_back(Random::Range(0, 1000000));
        }
        return values;
    };
    Random::InitState(9);
    // The reference: six draws in a row. The same seed is then drawn from as 3 + 3, with 13 draws
    // inside scopes in between, and must give the same six.
    const auto plain = draws(6);
    Random::InitState(9);
    auto withScopes = draws(3);
    std::vector<int> scoped;
    {
        Random::Scope scope(4);
        scoped = draws(3);
        // Scopes end in reverse order, so the inner one gives way to the outer one before the
        // process-wide generator takes over again.
        Random::Scope inner(5);
        draws(10);
    }
    const auto rest = draws(3);
    withScopes.insert(withScopes.end(), rest.begin(), rest.end());
    EXPECT_EQ(withScopes, plain);
    Random::Scope again(4);
    // The same seed repeats the same numbers, whatever was drawn outside or in other scopes
    // meanwhile.
    EXPECT_EQ(draws(3), scoped);
}

TEST(PlayerPrefsTest, ValuesSurviveARestartOnlyWhenSaved)
{
    TemporaryFolder dir;
    Paths::SetPersistentDataPath(dir.Path());
    // Must follow the change of path, so that values left in memory by an earlier test are
    // replaced by what the new folder holds.
    PlayerPrefs::Reload();
    PlayerPrefs::SetString("name", "テスト");
    PlayerPrefs::SetInt("count", 3);
    PlayerPrefs::SetFloat("volume", 0.25f);
    PlayerPrefs::Save();
    PlayerPrefs::SetInt("unsaved", 1);
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetString("name"), "テスト");
    EXPECT_EQ(PlayerPrefs::GetInt("count"), 3);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    // The stored value is text, so the integer getter falls back to the default; it does not throw
    // as Settings does.
    EXPECT_EQ(PlayerPrefs::GetInt("name", -1), -1);
    PlayerPrefs::DeleteAll();
    // The deletion is saved before the reload, so the check covers the file and not just the
    // memory.
    PlayerPrefs::Save();
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("count"));
}

TEST(PlayerPrefsTest, AFailedSaveThrowsAndKeepsTheSavedFile)
{
    TemporaryFolder dir;
    Paths::SetPersistentDataPath(dir.Path());
    PlayerPrefs::Reload();
    PlayerPrefs::SetInt("count", 3);
    PlayerPrefs::Save();
    // The next save lands on a full disk: its temporary file is the device that is always full.
    auto temporary = PlayerPrefs::FilePath();
    temporary += ".tmp";
    std::filesystem::create_symlink("/dev/full", temporary);
    PlayerPrefs::SetInt("count", 4);
    EXPECT_THROW(PlayerPrefs::Save(), std::runtime_error);
    // Had the failed temporary file been moved over the real one, the link to the device would now
    // be in its place.
    EXPECT_FALSE(std::filesystem::is_symlink(PlayerPrefs::FilePath()));
    // Asks about the link itself, because a plain exists would follow it to the device. If the
    // link were left behind, the Save further down would write to the full device again.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temporary)));
    PlayerPrefs::Reload();
    // The 4 was in memory only, so the reload brings back the 3 from the last good save.
    EXPECT_EQ(PlayerPrefs::GetInt("count"), 3);
    PlayerPrefs::SetInt("count", 5);
    PlayerPrefs::Save();
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("count"), 5);
}

TEST(PlayerPrefsTest, TextThatIsNotUtf8IsRefusedWhenSetAndLaterSavesGoOn)
{
    TemporaryFolder dir;
    Paths::SetPersistentDataPath(dir.Path());
    PlayerPrefs::Reload();
    PlayerPrefs::SetString("name", "Ren");
    const struct
    {
        std::string key;
        std::string value;
        const char* error;
    } cases[] = {
        {"name", "Ren\xC3", "PlayerPrefs: the value of \"name\" is not valid UTF-8"},
        {"name", "\xFF\xFE", "PlayerPrefs: the value of \"name\" is not valid UTF-8"},
        {"na\xE3\x81", "Ren", "PlayerPrefs: the key is not valid UTF-8"},
    };
    for (const auto& c : cases)
    {
        try
        {
            PlayerPrefs::SetString(c.key, c.value);
            ADD_FAILURE() << "accepted " << c.value;
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_STREQ(error.what(), c.error);
        }
    }
    EXPECT_THROW(PlayerPrefs::SetInt("\xC3", 1), std::runtime_error);
    PlayerPrefs::SetInt("count", 2);
    PlayerPrefs::Save();
    PlayerPrefs::Reload();
    // The refused values did not replace the earlier one, and they did not keep the later Save
    // from working.
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ren");
    EXPECT_EQ(PlayerPrefs::GetInt("count"), 2);
}
