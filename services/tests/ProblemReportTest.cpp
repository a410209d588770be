/*
 * Sends problem reports to a local webhook over real HTTP and inspects what arrives. The fixture
 * fills in the account, the settings and a fake screen capture, a test logs some lines and
 * collects a report, and Finish runs the frame loop until the sending task is done. Two things are
 * checked throughout: the report carries what a reader needs, and the tokens and the webhook's
 * path stay out of the body, the token also out of the log.
 */
#include "services/Report/ProblemReport.h"

#include "engine/Files/Settings.h"
#include "engine/Tasks/RunningTask.h"
#include "engine/tests/support/LoopbackHttpServer.h"
#include "server_client/Domain/Base64.h"
#include "services/Report/RecentLog.h"
#include "services/tests/support/ServiceFixture.h"

#include <gmock/gmock.h>

#include <mutex>

using namespace Tessel;

namespace
{
// The webhook answers in real time: frames wait on the sockets as the program's driver does, so
// the report's frame-time time-out does not run out while the peer works.
constexpr int NetworkFrames = 100'000;
// Together with the frame limit this lets Finish run for about 1,667 seconds of frame time before
// it gives up.
constexpr double FrameSeconds = 1.0 / 60;
// Just the eight-byte PNG signature, which is enough to see that the screenshot arrives with its
// full length.
const std::vector<std::byte> Png{std::byte{0x89}, std::byte{'P'},  std::byte{'N'},  std::byte{'G'},
                                 std::byte{'\r'}, std::byte{'\n'}, std::byte{0x1a}, std::byte{'\n'}};

// A webhook written here with the HTTP library (not the development server): it records what
// arrives and answers with an id, or with the status it was told.
class ProblemReportTest : public Testing::ServiceFixture
{
protected:
    ProblemReportTest()
        : webhook(
              [this](httplib::Server& server)
              {
                  server.Post("/hook",
                              [this](const httplib::Request& request, httplib::Response& response)
                              {
                                  // The library handles requests on its own threads, so what
                                  // arrives is recorded under the mutex that the test body takes
                                  // before reading it.
                                  std::lock_guard lock(mutex);
                                  authorization = request.get_header_value("Authorization");
                                  body = request.body;
                                  response.status = status;
                                  response.set_content(R"({"id": "r-1"})", "application/json");
                              });
              })
    {
        auto& account = DataModel::PlayerCacheInstance().PlayerAccountEntity();
        account.emplace();
        account->UserId = "USER-42";
        account->DisplayableUserId = "SHOWN42";
        // Planted so that the log has a secret to hide; the two ids above are expected to appear
        // in the report.
        account->LoginToken = "LOGIN-TOKEN-XYZ";
        auto& settings = Engine::Settings::Instance();
        settings.Set("report.webhookUrl", webhook.Url("/hook"));
        settings.Set("report.accessToken", "HOOK-TOKEN-123");
        settings.Set("report.channel", "#qa");
        // Installed before a test body runs, so that the lines it logs can reach the report.
        RecentLog::Install();
        ProblemReportSender::SetScreenCapture([] { return Png; });
    }
    ~ProblemReportTest() override
    {
        // The capture function and the settings are shared by the whole process and would
        // otherwise carry over into later tests.
        ProblemReportSender::SetScreenCapture({});
        Engine::Settings::Instance().Clear();
    }

    // Returns nothing because ASSERT_TRUE can only be used in a void function; the caller reads
    // the result from the task afterwards.
    template <typename T> void Finish(const Engine::RunningTask<T>& running)
    {
        for (int frame = 0; frame < NetworkFrames && !running.IsDone(); ++frame)
        {
            // RunFrame moves the frame time on, and IdleWait gives the sockets real time to work
            // between frames.
            loop.RunFrame(static_cast<float>(FrameSeconds));
            loop.IdleWait(FrameSeconds);
        }
        ASSERT_TRUE(running.IsDone());
    }

    std::string SendReport(ProblemReport report)
    {
        auto running = Engine::StartTask(ProblemReportSender::Send(std::move(report)));
        Finish(running);
        return running.Result();
    }

    LoopbackHttpServer webhook;
    std::mutex mutex;
    std::string authorization;
    std::string body;
    int status = 200;
};
} // namespace

TEST_F(ProblemReportTest, AReportCarriesTheMaskedLogTheIdsTheVersionsAndTheScreenshot)
{
    // Both lines must be logged before Collect and Send. The first hides a value behind a secret
    // name, the second holds the address and the token in plain text.
    Engine::Log::Info("signed in with loginToken=LOGIN-TOKEN-XYZ");
    Engine::Log::Warning("posting to " + webhook.Url("/hook") + " with HOOK-TOKEN-123");
    const auto report = ProblemReport::Collect("debug menu", "the board froze");

    EXPECT_EQ(SendReport(report), "r-1");
    std::lock_guard lock(mutex);
    EXPECT_EQ(authorization, "Bearer HOOK-TOKEN-123");
    const auto json = nlohmann::json::parse(body);
    EXPECT_EQ(json["channel"], "#qa");
    EXPECT_THAT(json["text"].get<std::string>(), testing::HasSubstr("the board froze"));
    const auto& fields = json["report"];
    EXPECT_EQ(fields["userId"], "USER-42");
    EXPECT_EQ(fields["displayableUserId"], "SHOWN42");
    EXPECT_EQ(fields["source"], "debug menu");
    EXPECT_FALSE(fields["appVersion"].get<std::string>().empty());
    const auto decoded = ZQ::Vantor::Domain::Base64::Decode(json["screenshot"].get<std::string>());
    EXPECT_EQ(decoded.size(), Png.size());
    // The log lines are there, and no secret is in the body at all.
    EXPECT_THAT(fields["log"].dump(), testing::HasSubstr("signed in with loginToken=***"));
    // The webhook's path counts as a secret too, since the second log line above contains it.
    for (const auto* secret : {"LOGIN-TOKEN-XYZ", "HOOK-TOKEN-123", "/hook"})
    {
        EXPECT_EQ(body.find(secret), std::string::npos) << secret;
    }
}

TEST_F(ProblemReportTest, ARefusalOrAMissingSettingFailsWithoutNamingTheTokenOrTheAddress)
{
    // Set before sending, as the handler copies it into the answer. The body still carries an id,
    // so the status alone has to make the report fail.
    status = 401;
    auto running = Engine::StartTask(ProblemReportSender::Send(ProblemReport::Collect("error popup", "")));
    Finish(running);
    try
    {
        // The failure is kept in the task and thrown here, not while the frames run.
        running.Result();
        FAIL() << "a refused report counted as sent";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "the problem report was not accepted: HTTP 401");
    }

    // An empty token counts as a missing setting; this failure also shows only when the result is
    // read.
    Engine::Settings::Instance().Set("report.accessToken", "");
    auto unset = Engine::StartTask(ProblemReportSender::Send(ProblemReport::Collect("error popup", "")));
    Finish(unset);
    EXPECT_THROW(unset.Result(), std::runtime_error);
    for (const auto& line : log->Messages())
    {
        EXPECT_EQ(line.find("HOOK-TOKEN-123"), std::string::npos) << line;
    }
}
