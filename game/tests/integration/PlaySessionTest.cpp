// The game played in its real window under Xvfb, as `make run` starts it (scripts/run-game: the
// development server and s3rver on free ports, then `tessel play`): a first session from an
// empty data folder plays the built-in demo (title, terms, download, map, stage 1 to its end,
// the result, back to the map); a second session on the same folder starts warm. A new
// player's first hour plays the daily features, the shop, the gacha and the stage flow over three
// sessions and two devices. Checked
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

    // One session of the game in a window of its own X server, in the home folder's device
    // (its data folder); answers its JSON report.
    static nlohmann::json Play(const std::string& session, std::vector<std::string> playArguments,
                               const std::string& homeName = "home", const std::string& device = "data")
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
                                         (home / homeName).string(),
                                         "--device",
                                         device,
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

    static std::string Sql(const std::string& statements, const std::filesystem::path& database = home / "home" / "data" / "Master.db")
    {
        const auto key = Tessel::EncryptKeyProvider().ProvideEncryptKey();
        const auto result = RunProcess({"sqlcipher", database.string()},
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

    // Writes the steps as a script file of the test's folder; answers its path.
    static std::string Script(const std::string& name, const nlohmann::json& steps)
    {
        const auto file = home / (name + ".json");
        std::ofstream(file) << steps.dump(1);
        return file.string();
    }

    static std::filesystem::path home;
};

std::filesystem::path PlaySessionTest::home;

TEST_F(PlaySessionTest, FirstSessionPlaysStageOneAndSecondStartsWarmWithItsStars)
{
    const auto first = Play("first", {"--demo"});
    ASSERT_TRUE(first.value("passed", false)) << first.dump(1);
    EXPECT_TRUE(first.at("windowed").get<bool>());
    // A first start shows the service terms and asks before the download; the map greets with the
    // day's login bonus and the welcome bonus.
    EXPECT_EQ(Pressed(first), (std::vector<std::string>{"AgreeButton", "MessageOkButton", "LoginBonusCloseButton",
                                                        "LoginBonusCloseButton"}));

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

TEST_F(PlaySessionTest, AFirstHourPlaysTheDailyFeaturesAndMovesToASecondDevice)
{
    using Steps = nlohmann::json;
    const auto hour = home / "hour";
    const auto first = Play(
        "hour-first",
        {"--script",
         Script("hour-first",
                Steps::array(
                    {{{"waitScene", "OutGame_Title"}},
                     {{"click", "StartButton"}},
                     // Declining says what it means and offers to read again; the terms can be read.
                     {{"click", "DeclineButton"}, {"timeoutSeconds", 120}},
                     {{"click", "TermsReadAgainButton"}},
                     {{"click", "TermsReadButton"}},
                     {{"click", "TermsCloseButton"}},
                     {{"waitFrames", 10}},
                     {{"click", "AgreeButton"}},
                     // The download can wait; the title takes a start again.
                     {{"click", "MessageCancelButton"}, {"timeoutSeconds", 120}},
                     {{"waitFrames", 10}},
                     {{"click", "StartButton"}},
                     {{"waitScene", "OutGame_Map"}, {"answering", {"MessageOkButton"}}, {"timeoutSeconds", 300}},
                     // The first stage teaches linking.
                     {{"click", "MapStageButton1"}},
                     {{"click", "PreStageStartButton"}},
                     {{"waitScene", "InGame"}},
                     {{"waitFor", "TutorialOverlay"}},
                     {{"screenshot", "tutorial"}},
                     {{"playStage", 60}, {"timeoutSeconds", 600}},
                     {{"click", "ResultBackButton"}, {"timeoutSeconds", 120}},
                     {{"waitScene", "OutGame_Map"}},
                     // The login and first-clear missions pay once.
                     {{"click", "MissionButton"}},
                     {{"click", "MissionReceiveButton1"}},
                     {{"waitText", "ゴールド ×50"}, {"in", "MissionMessage"}, {"timeoutSeconds", 10}},
                     {{"click", "MissionReceiveButton3"}},
                     {{"waitText", "ゴールド ×200"}, {"in", "MissionMessage"}, {"timeoutSeconds", 10}},
                     {{"click", "MissionCloseButton"}},
                     {{"waitFrames", 10}},
                     // The welcome gift; the heart gift waits for a heart to be missing.
                     {{"click", "GiftBoxButton"}},
                     {{"click", "GiftBoxReceiveButton1"}},
                     {{"waitText", "ゴールド ×300"}, {"in", "GiftBoxMessage"}, {"timeoutSeconds", 10}},
                     {{"click", "GiftBoxCloseButton"}},
                     {{"waitFrames", 10}},
                     // Coins bought in the shop, a free draw with its result shown.
                     {{"click", "ShopButton"}},
                     {{"click", "ShopBuyButton1"}},
                     {{"waitText", "購入しました"}, {"in", "ShopMessage"}, {"timeoutSeconds", 30}},
                     {{"click", "ShopCloseButton"}},
                     {{"waitFrames", 10}},
                     {{"click", "MapGachaButton"}},
                     {{"waitScene", "OutGame_Gacha"}},
                     {{"click", "GachaPlayButton3"}},
                     {{"waitFor", "GachaResult1"}, {"timeoutSeconds", 30}},
                     {{"click", "GachaBackButton"}},
                     {{"waitScene", "OutGame_Map"}},
                     // Stage 2 with a boost, paused and retried, then quit: a failed attempt.
                     {{"click", "MapStageButton2"}},
                     {{"click", "PreStageBoostButton1"}},
                     {{"click", "PreStageStartButton"}},
                     {{"waitScene", "InGame"}},
                     {{"click", "PauseButton"}},
                     {{"click", "PauseRetryButton"}},
                     {{"waitFrames", 30}},
                     {{"waitScene", "InGame"}},
                     {{"click", "PauseButton"}},
                     {{"click", "PauseQuitButton"}},
                     {{"waitScene", "OutGame_Map"}},
                     {{"click", "SettingsButton"}},
                     {{"click", "SettingsBgmDownButton"}},
                     {{"click", "SettingsBgmDownButton"}},
                     {{"click", "SettingsVibrationToggle"}},
                     {{"waitText", "80%"}, {"in", "SettingsBgmValue"}, {"timeoutSeconds", 10}},
                     {{"click", "SettingsCloseButton"}},
                     {{"waitFrames", 10}}}))},
        "hour");
    ASSERT_TRUE(first.value("passed", false)) << first.dump(1);
    const auto pressed = Pressed(first);
    EXPECT_EQ(std::count(pressed.begin(), pressed.end(), "LoginBonusCloseButton"), 2)
        << "the day's login bonus and the welcome bonus greeted the map";
    const auto database = hour / "data" / "Master.db";
    EXPECT_EQ(Sql("SELECT is_clear FROM player_stage WHERE stage_id = 1;", database), "1\n");
    // Money: the two login bonuses (100, 500), the two missions (50, 200), the gift (300) and
    // what the stage paid, less the boost's price (100).
    const int money = std::stoi(Sql("SELECT amount FROM player_items WHERE item_id = 4;", database));
    EXPECT_GE(money, 1050);
    EXPECT_EQ(Sql("SELECT mission_id FROM player_mission WHERE is_recive_reward = 1 ORDER BY mission_id;", database),
              "1\n3\n");
    // Stage 2 was played twice and quit: failed attempts, not a clear.
    EXPECT_EQ(Sql("SELECT is_clear FROM player_stage WHERE stage_id = 2;", database), "0\n");
    const auto gachaDraws = Sql("SELECT count(*) FROM player_gacha_history;", database);
    EXPECT_NE(gachaDraws, "0\n");

    // The hearts have run out (all five recovering: the full-recovery time 5 x 1800 s ahead),
    // and the database is given the size of a played game's.
    Sql("UPDATE player_heart SET recovery_date = CAST(strftime('%s', 'now') + 9000 AS TEXT);", database);
    Sql("CREATE TABLE filler(bytes BLOB); INSERT INTO filler VALUES(randomblob(600000));", database);

    // A restart keeps the settings; out of hearts the map offers to wait, and the heart gift
    // refills; the migration is issued for another device.
    const auto second = Play(
        "hour-second",
        {"--script",
         Script("hour-second",
                Steps::array(
                    {{{"waitScene", "OutGame_Title"}},
                     {{"click", "TitleMigrationButton"}},
                     {{"click", "MigrationIssueButton"}},
                     {{"waitText", "パスワード: "}, {"in", "MigrationInfo"}, {"timeoutSeconds", 60}},
                     {{"click", "MigrationCloseButton"}},
                     {{"waitFrames", 10}},
                     {{"click", "StartButton"}},
                     {{"waitScene", "OutGame_Map"}},
                     {{"click", "SettingsButton"}},
                     {{"waitText", "80%"}, {"in", "SettingsBgmValue"}, {"timeoutSeconds", 10}},
                     {{"waitText", "OFF"}, {"in", "SettingsVibrationToggle"}, {"timeoutSeconds", 10}},
                     {{"click", "SettingsCloseButton"}},
                     {{"waitFrames", 10}},
                     {{"click", "MapStageButton2"}},
                     {{"click", "PreStageStartButton"}},
                     {{"waitText", "次のハートまで"}, {"in", "OutOfHeartsTime"}, {"timeoutSeconds", 10}},
                     {{"screenshot", "out-of-hearts"}},
                     {{"click", "OutOfHeartsWaitButton"}},
                     {{"click", "PreStageCancelButton"}},
                     {{"waitFrames", 10}},
                     {{"click", "GiftBoxButton"}},
                     {{"click", "GiftBoxReceiveAllButton"}},
                     {{"waitText", "1件のプレゼントを受け取りました"}, {"in", "GiftBoxMessage"}, {"timeoutSeconds", 10}},
                     {{"click", "GiftBoxCloseButton"}},
                     {{"waitFrames", 10}},
                     {{"click", "MapStageButton2"}},
                     {{"click", "PreStageStartButton"}},
                     {{"waitScene", "InGame"}}}))},
        "hour");
    ASSERT_TRUE(second.value("passed", false)) << second.dump(1);
    const auto issued = QueryState(hour / "server.db",
                                   "SELECT u.displayable_id || ' ' || m.migration_id FROM migrations m "
                                   "JOIN users u ON u.user_id = m.user_id");
    ASSERT_EQ(issued.size(), 1u);
    const auto space = issued[0].find(' ');
    const auto userId = issued[0].substr(0, space);
    const auto password = issued[0].substr(space + 1);

    // The second device redeems it and plays on with the first one's progress and settings.
    const auto third = Play(
        "hour-third",
        {"--script",
         Script("hour-third",
                Steps::array({{{"waitScene", "OutGame_Title"}},
                              {{"click", "TitleMigrationButton"}},
                              // A new device agrees to the terms first.
                              {{"click", "AgreeButton"}, {"timeoutSeconds", 120}},
                              {{"type", userId}, {"into", "MigrationIdInput"}},
                              {{"type", password}, {"into", "MigrationPasswordInput"}},
                              {{"click", "MigrationRedeemButton"}},
                              {{"click", "MessageOkButton"}, {"timeoutSeconds", 60}},
                              {{"waitScene", "OutGame_Title"}},
                              {{"click", "StartButton"}},
                              {{"waitScene", "OutGame_Map"}, {"answering", {"AgreeButton", "MessageOkButton"}},
                               {"timeoutSeconds", 300}},
                              {{"waitText", "★"}, {"in", "MapStageButton1"}, {"timeoutSeconds", 10}},
                              {{"click", "SettingsButton"}},
                              {{"waitText", "80%"}, {"in", "SettingsBgmValue"}, {"timeoutSeconds", 10}}}))},
        "hour", "second");
    ASSERT_TRUE(third.value("passed", false)) << third.dump(1);
    const auto moved = hour / "second" / "Master.db";
    EXPECT_EQ(Sql("SELECT is_clear FROM player_stage WHERE stage_id = 1;", moved), "1\n");
    EXPECT_EQ(Sql("SELECT bgm_volume, enable_vibration FROM player_option;", moved), "0.8|0\n");
}

} // namespace
