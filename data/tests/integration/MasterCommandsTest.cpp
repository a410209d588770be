/*
 * Takes master data along its whole way: pack writes archives into a folder, a loopback server
 * offers that folder, sync downloads from it into a database, and db dump reads the rows back.
 * Each command is a separate process, so they are tied together only by the settings file and the
 * folders. Pack has to run before sync, and the failure test uses the state without it to get a
 * missing file.
 */
#include "data/MasterFileCipher.h"
#include "engine/tests/support/ProcessRun.h"
#include "data/tests/support/TempFolder.h"
#include "engine/tests/support/LoopbackHttpServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

using namespace Tessel;
using ::testing::HasSubstr;
using Json = nlohmann::ordered_json;

// `tessel master pack` and `tessel master sync` as a user runs them: the sample sources packed
// by the program, served over loopback, synchronised into a fresh data folder.
class MasterCommandsTest : public ::testing::Test
{
protected:
    MasterCommandsTest()
    {
        // The server is a member and already running when this body starts, so its address can go
        // into the settings.
        std::ofstream(SettingsFile()) << Json{{"database", {{"key", "master-commands-test-key"}}},
                                              {"master", {{"baseUrl", server.Url("/content/master/")}}}}
                                             .dump();
    }

    // The server offers the parent folder "served" as /content, so a file in here is found under
    // /content/master/, the base address in the settings.
    std::filesystem::path Served() const { return folder.Path() / "served" / "master"; }
    std::filesystem::path SettingsFile() const { return folder.Path() / "settings.json"; }

    Testing::ProcessResult Run(std::vector<std::string> command) const
    {
        return Testing::RunProcess(command, "", folder.Path());
    }

    Testing::ProcessResult Tessel(std::vector<std::string> arguments) const
    {
        std::vector<std::string> command{TESSEL_BINARY_DIR "/tools/tessel/tessel", "--data-dir",
                                         (folder.Path() / "data").string(), "--settings",
                                         SettingsFile().string()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return Run(command);
    }

    Json TesselJson(std::vector<std::string> arguments) const
    {
        arguments.insert(arguments.begin(), "--json");
        const auto result = Tessel(arguments);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return Json::parse(result.out);
    }

    // The folder must be declared before the server, whose set-up function uses its path.
    Testing::TempFolder folder;
    LoopbackHttpServer server{[this](httplib::Server& http)
                              {
                                  // A mount point is accepted only if its folder exists, so the
                                  // folder is created first.
                                  std::filesystem::create_directories(Served());
                                  http.set_mount_point("/content", (folder.Path() / "served").string());
                              }};
};

TEST_F(MasterCommandsTest, SyncFillsAFreshDataFolderFromThePackedSampleFiles)
{
    // Packed as the build packs them, with the generated bulk rows.
    const auto packed = TesselJson(
        {"master", "pack", TESSEL_SOURCE_DIR "/content/master", Served().string(), "--sample-rows", "1"});
    // The report has one entry for each archive, and its order is part of the check: outgame is
    // the second.
    ASSERT_EQ(packed.size(), 4u);
    EXPECT_EQ(packed[1]["name"], "outgame");
    EXPECT_EQ(packed[1]["tables"]["parameter"], 14);

    // A standard tool reads the archive: one entry holding the file's text.
    const auto listing = Run({"unzip", "-Z1", (Served() / "ingame.json.encrypted.zip").string()});
    EXPECT_EQ(listing.exitCode, 0) << listing.err;
    EXPECT_EQ(listing.out, "ingame.json\n");

    // The data folder does not exist yet, so this run has to create the database as well as fill
    // it.
    const auto first = TesselJson({"master", "sync"});
    EXPECT_EQ(first["forceUpdate"], false);
    EXPECT_EQ(first["gameMasterUpdated"], true);
    EXPECT_EQ(first["gameVersion"], 1);
    EXPECT_EQ(first["tables"].size(), 61u);
    EXPECT_EQ(first["tables"]["version_info"], 1);
    EXPECT_EQ(first["tables"]["special_link"], 26);
    EXPECT_EQ(first["tables"]["stage"], 20);
    EXPECT_EQ(first["tables"]["pattern"], 8);
    EXPECT_EQ(first["tables"]["ng_word"], 3000);
    // A first start's database is of a real game's size, above the least a data migration uploads.
    EXPECT_GT(std::filesystem::file_size(folder.Path() / "data" / "Master.db"), 1'000'000u);

    // The published version has not moved, so the game master is left alone, while the report
    // still lists the same row counts.
    const auto second = TesselJson({"master", "sync"});
    EXPECT_EQ(second["gameMasterUpdated"], false);
    EXPECT_EQ(second["tables"], first["tables"]);

    // A separate command reads the rows, so this checks the stored data and not the sync's own
    // report.
    const auto stages = TesselJson({"db", "dump", "stage_detail"});
    ASSERT_EQ(stages.size(), 20u);
    EXPECT_EQ(stages[0]["json_path"], "stage_01.json");
    EXPECT_EQ(stages[0]["bronze_score"], 2500);

    // The version file is fetched on each run, since only it can tell that the game master is
    // unchanged.
    const auto text = Tessel({"master", "sync"});
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_THAT(text.out, HasSubstr("fetched: version\n"));
    EXPECT_THAT(text.out, HasSubstr("game master unchanged (game version 1)"));
}

TEST_F(MasterCommandsTest, AFailedSyncExitsWithTheFailuresMessage)
{
    // Nothing has been packed, so the served folder is empty and the download ends in a 404.
    const auto missing = Tessel({"master", "sync"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_THAT(missing.err, HasSubstr("version.json.encrypted.zip failed: HTTP/1.1 404 Not Found"));

    // A master file zipped by the standard tool from text the publisher scrambled.
    const auto entry = folder.Path() / "version.json";
    // The content is valid JSON with "master" but no "gameMaster", so unpacking and parsing
    // succeed and the missing root key is what fails.
    std::ofstream(entry, std::ios::binary) << MasterFileCipher::FromSettings().Apply(R"({"master": {}})");
    // The -j option drops the folder part, so the entry is named just version.json.
    const auto zipped =
        Run({"zip", "-q", "-j", (Served() / "version.json.encrypted.zip").string(), entry.string()});
    ASSERT_EQ(zipped.exitCode, 0) << zipped.err;

    const auto invalid = Tessel({"master", "sync"});
    EXPECT_EQ(invalid.exitCode, 1);
    // The whole error output is compared, so the message has to stand alone, without a prefix or a
    // second line.
    EXPECT_EQ(invalid.err, "root key is not found, invalid json. key : gameMaster\n");
    EXPECT_EQ(invalid.out, "");

    // The source folder is one level too high, so the expected files are not found in it.
    const auto refused = Tessel({"master", "pack", TESSEL_SOURCE_DIR "/content", Served().string()});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_THAT(refused.err, HasSubstr("no source version_info.json for table version_info"));
}
