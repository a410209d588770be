// The game played in its real window under Xvfb, as `make run` starts it (scripts/run-game: the
// development server and s3rver on free ports, then `tessel play`): a first session from an
// empty data folder plays the built-in demo (title, terms, download, map, stage 1 to its end,
// the result, back to the map); a second session on the same folder starts warm. Checked
// afterwards with outside readers: the server's state file, the database through sqlcipher,
// and the screenshots' pixels against the board the model held.

#include "data/EncryptKeyProvider.h"
#include "engine/Assets/Texture2D.h"
#include "engine/tests/support/ProcessRun.h"
#include "tools/devserver/tests/support/StateQuery.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

namespace
{

using Tessel::Testing::ProcessResult;

std::shared_ptr<Engine::Texture2D> ReadPicture(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Engine::Texture2D::FromPng(file.filename().string(), std::as_bytes(std::span(bytes)));
}

using Tessel::Testing::RunProcess;

class PlaySessionTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        home = std::filesystem::temp_directory_path() / ("tessel-play-session-" + std::to_string(::getpid()));
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(home); }

    // One session of the game in a window of its own X server; answers its JSON report.
    static nlohmann::json Play(const std::string& session, std::vector<std::string> playArguments)
    {
        std::vector<std::string> command{"/usr/bin/env",
                                         "TESSEL_BUILD_DIR=" TESSEL_BINARY_DIR,
                                         "SDL_AUDIODRIVER=dummy",
                                         "xvfb-run",
                                         "-a",
                                         "-s",
                                         "-screen 0 1280x1024x24",
                                         TESSEL_SOURCE_DIR "/scripts/run-game",
                                         "--home",
                                         (home / "home").string(),
                                         "--json",
                                         "--seed",
                                         "7",
                                         "--screenshot-dir",
                                         (home / session).string()};
        command.insert(command.end(), playArguments.begin(), playArguments.end());
        const auto result = RunProcess(command, "", home);
        EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
        auto report = nlohmann::json::parse(result.out, nullptr, false);
        EXPECT_FALSE(report.is_discarded()) << result.out << result.err;
        return report;
    }

    static std::string Sql(const std::string& statements)
    {
        const auto key = Tessel::EncryptKeyProvider().ProvideEncryptKey();
        const auto result = RunProcess({"sqlcipher", (home / "home" / "data" / "Master.db").string()},
                                       "PRAGMA key='" + key + "';\n" + statements + "\n", home);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return result.out;
    }

    static std::vector<std::string> Pressed(const nlohmann::json& report)
    {
        std::vector<std::string> pressed;
        for (const auto& step : report.at("steps"))
        {
            for (const auto& name : step.value("pressed", nlohmann::json::array()))
            {
                pressed.push_back(name);
            }
        }
        return pressed;
    }

    // At every cell centre of the stage screenshot, the colour of the piece kind the board held
    // there: each normal kind's fill colour as its picture's description in the content sources
    // gives it.
    static void ExpectPictureShowsTheBoard(const std::filesystem::path& shot, const nlohmann::json& report)
    {
        nlohmann::json board;
        for (const auto& entry : report.at("screenshots"))
        {
            if (entry.at("name") == "stage")
            {
                board = nlohmann::json::parse(std::ifstream(entry.at("board").get<std::string>()));
            }
        }
        ASSERT_TRUE(board.is_object()) << "no board beside the stage screenshot";
        const auto picture = ReadPicture(shot);
        int compared = 0;
        for (const auto& cell : board.at("cells"))
        {
            const std::string sprite = cell.at("sprite");
            if (sprite.rfind("Sprite/Piece/piece_0", 0) != 0)
            {
                continue; // specials and obstacles carry marks over their middle
            }
            const auto description = nlohmann::json::parse(
                std::ifstream(TESSEL_SOURCE_DIR "/content/bundles/AssetBundle/" + sprite + ".picture.json"));
            // The character's body: the layer over its outline, plain at the middle of its face.
            const std::string fill = description.at("layers").at(1).at("fill");
            const int x = cell.at("x");
            const int y = cell.at("y");
            const auto* pixel = &picture->Pixels()[(static_cast<std::size_t>(y) * picture->Width() + x) * 4];
            for (int channel = 0; channel < 3; ++channel)
            {
                const int expected = std::stoi(fill.substr(1 + channel * 2, 2), nullptr, 16);
                EXPECT_NEAR(pixel[channel], expected, 8)
                    << "cell " << cell.at("line") << "," << cell.at("row") << " (" << cell.at("kind") << ")";
            }
            ++compared;
        }
        EXPECT_GT(compared, 20);
    }

    static std::filesystem::path home;
};

std::filesystem::path PlaySessionTest::home;

TEST_F(PlaySessionTest, FirstSessionPlaysStageOneAndSecondStartsWarmWithItsStars)
{
    const auto first = Play("first", {"--demo"});
    ASSERT_TRUE(first.value("passed", false)) << first.dump(1);
    EXPECT_TRUE(first.at("windowed").get<bool>());
    // A first start shows the service terms and asks before the download.
    EXPECT_EQ(Pressed(first), (std::vector<std::string>{"AgreeButton", "MessageOkButton"}));

    std::map<std::string, std::filesystem::path> shots;
    for (const auto& shot : first.at("screenshots"))
    {
        shots[shot.at("name")] = shot.at("file").get<std::string>();
    }
    for (const char* name : {"title", "map", "stage", "result", "map-after"})
    {
        ASSERT_TRUE(shots.contains(name)) << name;
        const auto picture = ReadPicture(shots[name]);
        EXPECT_GT(picture->Width(), 100) << name;
    }

    // The server holds the account and the action logs of the heart spent and the stage cleared
    // (their LogTypeIds).
    const auto state = home / "home" / "server.db";
    EXPECT_EQ(QueryState(state, "SELECT count(*) FROM users"), std::vector<std::string>{"1"});
    const auto logs = QueryState(state, "SELECT type FROM action_logs ORDER BY id");
    EXPECT_NE(std::find(logs.begin(), logs.end(), "use_heart"), logs.end());
    EXPECT_NE(std::find(logs.begin(), logs.end(), "stage_clear"), logs.end());

    // The database holds the result: stage 1 cleared, with its score and stars.
    const auto stored = Sql("SELECT is_clear, star, score FROM player_stage WHERE stage_id = 1;");
    int isClear = 0;
    int stars = -1;
    int score = -1;
    ASSERT_EQ(std::sscanf(stored.c_str(), "%d|%d|%d", &isClear, &stars, &score), 3) << stored;
    EXPECT_EQ(isClear, 1);
    EXPECT_GE(stars, 0);
    EXPECT_GT(score, 0);

    ExpectPictureShowsTheBoard(shots["stage"], first);

    // Warm: no terms and no download, and the map shows the stars of the first session.
    std::string starText;
    for (int i = 0; i < 3; ++i)
    {
        starText += i < stars ? "★" : "☆";
    }
    const auto script = home / "warm.json";
    std::ofstream(script) << nlohmann::json::array(
        {{{"waitScene", "OutGame_Title"}},
         // Typing reaches the migration popup's field through the window's text events.
         {{"click", "TitleMigrationButton"}},
         {{"type", "AB12"}, {"into", "MigrationIdInput"}},
         {{"waitText", "AB12"}, {"in", "MigrationIdInput"}, {"timeoutSeconds", 10}},
         {{"click", "MigrationCloseButton"}},
         {{"click", "StartButton"}},
         {{"waitScene", "OutGame_Map"}, {"answering", {"AgreeButton", "MessageOkButton"}}},
         {{"waitText", starText}, {"in", "MapStageButton1"}, {"timeoutSeconds", 10}},
         {{"screenshot", "map"}}});
    const auto second = Play("second", {"--script", script.string()});
    ASSERT_TRUE(second.value("passed", false)) << second.dump(1);
    EXPECT_TRUE(Pressed(second).empty()) << second.dump(1);
}

} // namespace
