/*
 * Checks that the migration values are encrypted in the prefs file, come back after a reload, and
 * read as the fallback when the stored text was tampered with. PlayerMigrationData is the caller's
 * view, CryptPlayerPrefs encrypts, and Engine::PlayerPrefs holds the raw text, so the tests write
 * through one layer and look through another. Prefs, settings and the data path are static state,
 * which the fixture points at its own folder and clears afterwards.
 */
#include "services/Migration/CryptPlayerPrefs.h"

#include "engine/Files/Paths.h"
#include "engine/Files/PlayerPrefs.h"
#include "engine/Files/Settings.h"
#include "engine/Log/TestLogSink.h"
#include "services/Migration/PlayerMigrationData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

using namespace Tessel;

namespace
{
class CryptPlayerPrefsTest : public ::testing::Test
{
protected:
    CryptPlayerPrefsTest()
    {
        // The process id keeps test processes running side by side out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("crypt-prefs-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        Engine::Paths::SetPersistentDataPath(folder);
        Engine::PlayerPrefs::Reload();
    }
    ~CryptPlayerPrefsTest() override
    {
        // The static prefs and settings outlive the fixture, so values left here would leak into
        // the next test.
        Engine::PlayerPrefs::DeleteAll();
        Engine::PlayerPrefs::Reload();
        Engine::Settings::Instance().Clear();
        std::filesystem::remove_all(folder);
    }

    // The file as it is on disk, still encrypted; values must have been saved before.
    nlohmann::json File() { return nlohmann::json::parse(std::ifstream(Engine::PlayerPrefs::FilePath())); }

    std::filesystem::path folder;
    Engine::ScopedTestLog log;
};

TEST_F(CryptPlayerPrefsTest, ValuesSurviveARestartEncryptedUnderTheirKey)
{
    PlayerMigrationData::SetUserId("9030147257");
    PlayerMigrationData::SetPassword("VWKC37BLKT3H");
    // Larger than 32 bits can hold, so a narrowed number would not compare equal.
    PlayerMigrationData::SetLastModifiedBinary(1798607586123);
    PlayerMigrationData::Save();
    const auto stored = File();
    for (const char* key : {"muk", "mpk", "mlmk"})
    {
        EXPECT_TRUE(stored.contains(key)) << key;
    }
    EXPECT_EQ(stored.dump().find("VWKC37BLKT3H"), std::string::npos);
    EXPECT_EQ(stored.dump().find("9030147257"), std::string::npos);

    // Stands in for a restart: from here the values have to come from the file.
    Engine::PlayerPrefs::Reload();
    EXPECT_EQ(PlayerMigrationData::UserId(), "9030147257");
    EXPECT_EQ(PlayerMigrationData::Password(), "VWKC37BLKT3H");
    EXPECT_EQ(PlayerMigrationData::LastModifiedBinary(), 1798607586123);

    PlayerMigrationData::Reset();
    // There is no Save in between, so Reset has to reach the file itself; otherwise the old values
    // would come back here.
    Engine::PlayerPrefs::Reload();
    EXPECT_EQ(PlayerMigrationData::Password(), "");
    EXPECT_EQ(PlayerMigrationData::LastModifiedBinary(), 0);
}

TEST_F(CryptPlayerPrefsTest, AlteredSwappedOrForeignValuesReadAsTheFallback)
{
    CryptPlayerPrefs::SetString("mpk", "VWKC37BLKT3H");
    CryptPlayerPrefs::SetString("muk", "9030147257");
    const auto password = Engine::PlayerPrefs::GetString("mpk");
    const auto user = Engine::PlayerPrefs::GetString("muk");

    // Swapped between keys: the key name is bound into the cipher text.
    Engine::PlayerPrefs::SetString("mpk", user);
    EXPECT_EQ(CryptPlayerPrefs::GetString("mpk", "none"), "none");
    // One bit changed, not Base64, too short.
    auto altered = password;
    // The character changes whatever stood there and stays within the Base64 alphabet, so decoding
    // alone does not reject the text. "AAAA" below is Base64 as well, but holds just 3 bytes.
    altered[20] = altered[20] == 'A' ? 'B' : 'A';
    for (const auto& value : {altered, std::string("not base64!"), std::string("AAAA")})
    {
        Engine::PlayerPrefs::SetString("mpk", value);
        EXPECT_EQ(CryptPlayerPrefs::GetString("mpk", "none"), "none") << value;
    }
    // Another key setting cannot read the value.
    Engine::PlayerPrefs::SetString("mpk", password);
    // Takes effect without a reload, so the key setting is looked up when a value is read.
    Engine::Settings::Instance().Set("migration.prefsKey", "another key");
    EXPECT_EQ(CryptPlayerPrefs::GetString("mpk", "none"), "none");
    EXPECT_EQ(CryptPlayerPrefs::GetLong("mpk", 7), 7);
    Engine::Settings::Instance().Clear();
    // With the first key setting back the value reads again, so the failed reads did not remove
    // it.
    EXPECT_EQ(CryptPlayerPrefs::GetString("mpk"), "VWKC37BLKT3H");
    // A text that is not a number reads as the fallback number.
    EXPECT_EQ(CryptPlayerPrefs::GetLong("mpk", 7), 7);

    EXPECT_TRUE(
        log->Contains(Engine::LogType::Warning, "CryptPlayerPrefs: the value of \"mpk\" cannot be read"));
    // The warning may name the key, but no message may hold the plain value.
    for (const auto& message : log->Messages())
    {
        EXPECT_EQ(message.find("VWKC37BLKT3H"), std::string::npos) << message;
    }
}
} // namespace
