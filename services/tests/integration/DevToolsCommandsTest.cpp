/*
 * Runs the tessel program and a development server as real processes to check two things: that a
 * data folder held by a running game is closed to other commands, and that problem reports are
 * kept only with the right token. The fixture writes the server's settings, starts the server and
 * then writes the tool's settings. The tests observe exit codes, error text and the files left in
 * the report folder.
 */
#include "engine/tests/support/ProcessRun.h"
#include "server_client/tests/integration/support/DevServerFixture.h"
#include "services/Report/ProblemReport.h"

#include "engine/Files/Settings.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstring>
#include <fstream>

using ::testing::HasSubstr;
using Json = nlohmann::json;

namespace
{
const std::string ReportToken = "devtools-report-token";

// A development server that keeps problem reports, and the tessel program on a data folder
// synchronised from it.
class DevToolsCommandsTest : public DevServerFixture
{
protected:
    DevToolsCommandsTest()
    {
        std::ofstream(Folder() / "server-settings.json")
            << Json{{"report", {{"accessToken", ReportToken}}}}.dump();
        StartServer({"--content", TESSEL_BINARY_DIR "/content", "--settings",
                     (Folder() / "server-settings.json").string(), "--reports", Reports().string()});
        // The tool's settings come after the server start because they contain the server's
        // address.
        std::ofstream(Settings()) << Json{{"server", {{"baseUrl", BaseUrl()}}},
                                          {"master", {{"baseUrl", BaseUrl() + "/content/master/"}}}}
                                         .dump();
    }

    std::filesystem::path Settings() const { return Folder() / "settings.json"; }
    std::filesystem::path Data() const { return Folder() / "data"; }
    std::filesystem::path Reports() const { return Folder() / "reports"; }

    // Kept apart from Tessel() because the game test needs the bare argument list to start a
    // process that keeps running.
    std::vector<std::string> TesselArguments(const std::vector<std::string>& arguments) const
    {
        std::vector<std::string> all{TESSEL_BINARY_DIR "/tools/tessel/tessel", "--data-dir", Data().string(),
                                     "--settings", Settings().string()};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return all;
    }

    Tessel::Testing::ProcessResult Tessel(const std::vector<std::string>& arguments) const
    {
        return Tessel::Testing::RunProcess(TesselArguments(arguments), "", Folder());
    }
};
} // namespace

TEST_F(DevToolsCommandsTest, AFolderARunningGameHoldsRefusesTheCommandsUntilTheGameIsKilled)
{
    // An older folder: master data synchronised and a heart spent before the game starts.
    ASSERT_EQ(Tessel({"master", "sync"}).exitCode, 0);
    ASSERT_EQ(Tessel({"heart", "use", "--now", "1767225600"}).exitCode, 0);
    std::ofstream(Folder() / "wait.json") << R"([{"waitFrames": 1000000}])";

    // The game, with its log on standard output: it holds the folder once the database is open.
    auto arguments = TesselArguments({"play", "--headless", "--script", (Folder() / "wait.json").string()});
    // The log option goes directly behind the program, ahead of the play subcommand.
    arguments.insert(arguments.begin() + 1, "--log");
    const auto program = arguments.front();
    arguments.erase(arguments.begin());
    // With sh -c, the first argument after the script becomes $0 and the rest $@, so the shell
    // runs the program with its arguments unchanged. The redirection puts standard error into the
    // stream ReadLine is given, and exec replaces the shell, so the later signal hits the game
    // itself and not a parent shell.
    arguments.insert(arguments.begin(), {"-c", "exec \"$0\" \"$@\" 2>&1", program});
    ServerProcess game("/bin/sh", arguments);
    bool isOpen = false;
    while (!isOpen)
    {
        const auto text = game.ReadLine();
        if (text.empty())
        {
            // Empty text leaves isOpen false, so the assertion after the loop ends the test.
            break;
        }
        isOpen = text.find("Call BindAllMeta End") != std::string::npos;
    }
    ASSERT_TRUE(isOpen);

    const auto refused = Tessel({"heart", "use", "--now", "1767225600"});
    EXPECT_EQ(refused.exitCode, 1);
    // The expected text stops before the process number, which differs from run to run. The path
    // is compared in canonical form, since a temporary folder may be reached through a link.
    EXPECT_THAT(refused.err,
                HasSubstr("the data folder " + std::filesystem::weakly_canonical(Data()).string() +
                          " is in use by tessel (process "));

    // SIGKILL cannot be handled, so the game has no chance to release the folder itself. The
    // status command succeeding afterwards shows that the hold ends with the process.
    EXPECT_EQ(game.Stop(SIGKILL), 128 + SIGKILL);
    const auto status = Tessel({"--json", "heart", "status", "--now", "1767225600"});
    ASSERT_EQ(status.exitCode, 0) << status.err;
    // The same --now value is used throughout, so no heart can recover in between and change the
    // count.
    EXPECT_EQ(Json::parse(status.out)["count"], 4); // the heart spent before, the refused one not
}

TEST_F(DevToolsCommandsTest, TheServerKeepsReportsSentWithItsToken)
{
    // The PNG signature followed by plain text: the bytes only have to come back unchanged, not to
    // form a picture.
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "picture";
    std::ofstream(Folder() / "shot.png", std::ios::binary) << png;
    // curl as an outside sender: a wrong token is refused, the right one kept.
    auto post = [&](const std::string& token, const std::string& body)
    {
        // The body travels through a file because one of the bodies is 9 MiB, too long for a
        // command line. curl discards the answer's body and prints the status code alone, which is
        // what the lambda returns.
        std::ofstream(Folder() / "body.json") << body;
        return Tessel::Testing::RunProcess({"curl", "-s", "-o", "/dev/null", "-w", "%{http_code}", "-X",
                                            "POST", "-H", "Authorization: Bearer " + token, "-H",
                                            "Content-Type: application/json", "--data-binary",
                                            "@" + (Folder() / "body.json").string(), BaseUrl() + "/reports"},
                                           "", Folder())
            .out;
    };
    EXPECT_EQ(post("wrong", R"({"text": "x"})"), "401");
    // The server stops reading a body over its limit of 8 MiB.
    EXPECT_EQ(post(ReportToken, R"({"text": ")" + std::string(9 << 20, 'a') + R"("})"), "413");
    // This is the first report kept. The two refused posts used up no number, which is why the
    // game's report further down becomes report-000002.
    EXPECT_EQ(post(ReportToken, R"({"text": "from curl"})"), "201");

    // The game's sender, with a screenshot.
    auto& settings = Engine::Settings::Instance();
    // The settings object is shared by the whole process, so the values set here are cleared again
    // after the send.
    settings.Set("report.webhookUrl", BaseUrl() + "/reports");
    settings.Set("report.accessToken", ReportToken);
    Tessel::ProblemReport report;
    report.Comment = "from the game";
    report.LogLines = {"[Log] a line"};
    report.ScreenshotPng.resize(png.size());
    std::memcpy(report.ScreenshotPng.data(), png.data(), png.size());
    auto running = Engine::StartTask(Tessel::ProblemReportSender::Send(report));
    // The task advances only while the loop runs frames. The bound turns a send that never
    // finishes into a failed assertion.
    for (int frame = 0; frame < 100000 && !running.IsDone(); ++frame)
    {
        loop.RunFrame(1.0f / 60);
        loop.IdleWait(1.0 / 60);
    }
    ASSERT_TRUE(running.IsDone());
    EXPECT_EQ(running.Result(), "report-000002");
    settings.Clear();

    std::ifstream kept(Reports() / "report-000002.json");
    const auto json = Json::parse(kept);
    EXPECT_EQ(json["report"]["comment"], "from the game");
    EXPECT_EQ(json["report"]["log"][0], "[Log] a line");
    std::ifstream picture(Reports() / "report-000002.png", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(picture), {}), png);
    // The game's report was stored once, with no duplicate under the next number.
    EXPECT_FALSE(std::filesystem::exists(Reports() / "report-000003.json"));
}

TEST_F(DevToolsCommandsTest, TheServerWillNotKeepReportsWithoutAToken)
{
    // The fixture's server has a token in its settings file; the one started here gets a report
    // folder but no settings.
    StopServer();
    ServerProcess server(
        {"--port", "0", "--state", (Folder() / "other.db").string(), "--reports", Reports().string()});
    // Startup is expected to fail, so no port is reported and the exit code is not zero. Wait
    // comes before ErrorOutput so that the message has been written completely.
    EXPECT_EQ(server.ReadPort(), -1);
    EXPECT_NE(server.Wait(), 0);
    EXPECT_THAT(server.ErrorOutput(), HasSubstr("needs an access token (report.accessToken)"));
}
