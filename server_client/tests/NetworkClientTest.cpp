/*
 * Runs NetworkClient through its decorator chain against a scripted local server. Fields given by
 * the caller pass through the decorators in order, are posted as a form, and the answer travels
 * back through the same decorators in reverse. The tests pin the posted bytes, that order, the log
 * lines, and how timeout, cancellation, web failures and oversized answers surface as exceptions.
 * Timing is driven by stepping the frame loop, so tests on pending requests first start a task and
 * then run frames until it ends.
 */
#include "server_client/Infrastructure/NetworkClient.h"

#include "support/VantorClientFixture.h"

#include "engine/Log/ProcessLogger.h"
#include "engine/Core/Time.h"
#include "engine/Web/WebRequestException.h"
#include "server_client/Domain/ResponseParseException.h"
#include "server_client/Infrastructure/LoggingDecorator.h"
#include "server_client/Infrastructure/MockDecorator.h"
#include "server_client/Infrastructure/SetupHeaderDecorator.h"
#include "server_client/Infrastructure/TimeoutException.h"

#include <gmock/gmock.h>

#include <regex>

using namespace ZQ::Vantor::Infrastructure;
using namespace std::chrono_literals;
using Engine::LogType;
using Chain = std::vector<std::shared_ptr<IAsyncDecorator>>;

namespace
{
// Notes its name on the way in and out; with rerun, runs the rest of the chain twice.
class RecordingDecorator : public IAsyncDecorator
{
public:
    RecordingDecorator(std::string name, std::vector<std::string>& trace, bool rerun = false)
        : _name(std::move(name)), _trace(trace), _rerun(rerun)
    {
    }
    // Marks the way in before handing over to next and the way out after the answer is back. With
    // rerun set, the first answer is dropped, the context is reset and the rest of the chain runs
    // again; only the second answer is returned. If next throws, no way-out mark is written.
    Engine::Task<ResponseContext> SendAsync(RequestContext& context, Engine::CancellationToken token,
                                            const NextDecorator& next) override
    {
        _trace.push_back(_name + ">");
        if (_rerun)
        {
            co_await next(context, token);
            // The second next call has to begin again right behind this decorator. The expected
            // trace shows it: after b has reset, c is entered a second time while a and b are not.
            context.Reset(*this);
        }
        auto response = co_await next(context, token);
        _trace.push_back("<" + _name);
        co_return response;
    }

private:
    std::string _name;
    // Shared by the decorators of one chain so that their marks interleave in one list. The list
    // must outlive them, so the test declares it before the client.
    std::vector<std::string>& _trace;
    bool _rerun;
};

// Scripts three paths shared by the tests: one that succeeds, one that fails with status 500, and
// one whose answer is held back so that the request stays pending for the timeout and cancellation
// tests.
class NetworkClientTest : public VantorClientFixture
{
protected:
    NetworkClientTest()
    {
        OnPath("/api/echo", [](const ReceivedRequest&) { return ScriptedAnswer{200, R"({"ok":1})"}; });
        OnPath("/api/fail", [](const ReceivedRequest&) { return ScriptedAnswer{500, "down"}; });
        OnPath("/api/hold", [](const ReceivedRequest&) { return ScriptedAnswer{200, "", true}; });
    }
    // An empty base stands for the address of the scripted server; a test passes another one to
    // reach a different host. No progress callback is set.
    std::unique_ptr<NetworkClient> Client(Chain chain, std::chrono::milliseconds timeout = NetworkTimeout,
                                          const std::string& base = "")
    {
        return std::make_unique<NetworkClient>(base.empty() ? server.BaseUrl() : base, timeout, nullptr,
                                               logger, std::move(chain));
    }
    // The same logger goes to the client and to the logging decorators, and the tests read its
    // output through the fixture's log.
    std::shared_ptr<Engine::ILogger> logger = std::make_shared<Engine::ProcessLogger>();
};
} // namespace

TEST_F(NetworkClientTest, PostsTheFieldsAsAByteExactFormAndAnswersTheBody)
{
    // The decorator's td replaces the caller's value in place, and of its two td entries the later
    // one wins. So the body keeps first, td, nick as its order, with td=last.
    StringDictionary given;
    given["first"] = "1";
    given["td"] = "old";
    // The callback holds a reference to this list, so it is declared before the client and
    // destroyed after it.
    std::vector<float> progress;
    NetworkClient client(server.BaseUrl(), NetworkTimeout,
                         [&progress](float value) { progress.push_back(value); }, logger,
                         {std::make_shared<SetupHeaderDecorator>(
                             Engine::WebFormFields{{"td", "a+b/c="}, {"nick", "é &x"}, {"td", "last"}})});

    const auto answer = Await(client.PostAsync<nlohmann::json>("/api/echo", given, {}));

    EXPECT_EQ(answer, nlohmann::json({{"ok", 1}}));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0f);
    ASSERT_EQ(server.RequestCount(), 1u);
    const auto request = server.Requests()[0];
    EXPECT_EQ(request.path, "/api/echo");
    EXPECT_EQ(request.contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(request.body, "first=1&td=last&nick=%c3%a9%20%26x");
}

TEST_F(NetworkClientTest, RequestsWalkTheChainInOrderAndAnswersComeBackReversed)
{
    std::vector<std::string> trace;
    auto client = Client({std::make_shared<RecordingDecorator>("a", trace),
                          std::make_shared<RecordingDecorator>("b", trace, true),
                          std::make_shared<RecordingDecorator>("c", trace)});
    Await(client->PostAsync("/api/echo", std::nullopt, {}));
    // b re-runs what follows it after Reset, so c and the transport run twice.
    EXPECT_EQ(trace, (std::vector<std::string>{"a>", "b>", "c>", "<c", "c>", "<c", "<b", "<a"}));
    EXPECT_EQ(server.RequestCount(), 2u);
}

TEST_F(NetworkClientTest, LogsRequestAnswerAndBodyWithTokenFieldsMasked)
{
    StringDictionary fields;
    fields["Content-Type"] = "application/json";
    fields["tn"] = "secret-token";
    fields["lgtn"] = "secret-login";
    fields["td"] = "x";
    // The header decorator stands before the logging one, because the log can only show fields
    // that are already in the request when it is reached.
    auto client =
        Client({std::make_shared<SetupHeaderDecorator>(fields), std::make_shared<LoggingDecorator>(logger)});
    Await(client->PostAsync("/api/echo", std::nullopt, {}));

    const auto lines = log->Messages(LogType::Log);
    ASSERT_EQ(lines.size(), 3u);
    const auto url = server.BaseUrl() + "/api/echo";
    EXPECT_EQ(lines[0],
              "<color=cyan>API Request: " + url +
                  R"( , formFields: {"Content-Type":"application/json"}, {"tn":"****"}, {"lgtn":"****"}, )"
                  R"({"td":"x"} </color>)");
    // A pattern is needed because the elapsed time varies and other headers may stand around
    // Content-Type.
    EXPECT_TRUE(
        std::regex_match(lines[1], std::regex("<color=lightblue>API Response: " + url +
                                              " , Elapsed: [0-9]+ms , StatusCode: 200 , Response Headers: "
                                              R"(.*\{"Content-Type":"application/json"\}.*</color>)")))
        << lines[1];
    // The size counts the bytes of the body: {"ok":1} has 8.
    EXPECT_EQ(lines[2], R"(<color=lightblue>ResponseData Size: 8 , Data: {"ok":1}</color>)");
    EXPECT_TRUE(log->Messages(LogType::Warning).empty());
    for (const auto& line : log->Messages())
    {
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    }
}

TEST_F(NetworkClientTest, MockAnswersWithoutTheNetworkAndTheLogSaysThereIsNoBody)
{
    const nlohmann::json ready{{"_td", "mocked"}};
    // Logging comes first, so it still sees the exchange that the mock answers. For a path in its
    // map the mock does not call the transport, which is why the server counts no request.
    auto client =
        Client({std::make_shared<LoggingDecorator>(logger),
                std::make_shared<MockDecorator>(std::map<std::string, std::any>{{"/api/mocked", ready}})});

    EXPECT_EQ(Await(client->PostAsync<nlohmann::json>("/api/mocked", std::nullopt, {})), ready);
    EXPECT_EQ(server.RequestCount(), 0u);
    const auto url = server.BaseUrl() + "/api/mocked";
    EXPECT_EQ(log->Messages(LogType::Log)[0], "<color=cyan>API Request: " + url + " , formFields:  </color>");
    EXPECT_THAT(log->Messages(LogType::Log)[1],
                testing::EndsWith("StatusCode: 200 , Response Headers: </color>"));
    // A mocked answer is a ready value without raw bytes, so the log has no body to print and
    // warns instead.
    EXPECT_EQ(log->Messages(LogType::Warning),
              std::vector<std::string>{"Request Failed: response.GetRawData is null"});

    // Other paths go on to the transport.
    Await(client->PostAsync("/api/echo", std::nullopt, {}));
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST_F(NetworkClientTest, TimeOutCountsScaledFrameTimeAndIsReportedAsTimeout)
{
    auto client = Client({std::make_shared<LoggingDecorator>(logger)}, 10s);
    // At half speed the 10 s limit takes 20 s of frames. At 60 frames a second, 1140 frames give
    // 9.5 s of scaled time, still pending, and the 120 frames allowed after that reach the limit
    // with room to spare.
    Engine::Time::SetTimeScale(0.5f);
    auto running = Engine::StartTask(client->PostAsync("/api/hold", std::nullopt, {}));
    loop.RunFrames(19 * 60); // 9.5 s of scaled time
    EXPECT_FALSE(running.IsDone());
    ASSERT_TRUE(loop.RunUntil([&] { return running.IsDone(); }, 2 * 60));
    EXPECT_THROW(running.Result(), TimeoutException);
    // The timeout first shows up as a cancellation and is then turned into a TimeoutException, so
    // both steps are logged before the final line.
    EXPECT_EQ(log->Messages(LogType::Warning),
              (std::vector<std::string>{"SendAsync: OperationCanceled", "SendAsync: throw TimeoutException",
                                        "Request Timeout:/api/hold"}));
}

TEST_F(NetworkClientTest, CallerCancellationEndsTheExchangeAsCanceled)
{
    auto client = Client({std::make_shared<LoggingDecorator>(logger)});
    Engine::CancellationTokenSource source;
    auto running = Engine::StartTask(client->PostAsync("/api/hold", std::nullopt, source.Token()));
    // Waits until the server has the request, so that the cancellation hits an exchange under way
    // and not one that has yet to be sent.
    ASSERT_TRUE(loop.RunUntil([&] { return server.RequestCount() == 1; }, NetworkFrames));
    source.Cancel();
    ASSERT_TRUE(loop.RunUntil([&] { return running.IsDone(); }, 10));
    EXPECT_THROW(running.Result(), Engine::OperationCanceledException);
    // Here the caller's own token ended the request, so the cancellation is passed on as it is,
    // without the step to TimeoutException seen when time runs out.
    EXPECT_EQ(log->Messages(LogType::Warning),
              (std::vector<std::string>{"SendAsync: OperationCanceled", "Request Canceled:/api/hold"}));
}

TEST_F(NetworkClientTest, WebFailuresAreRaisedWithTheirKindAndLoggedByIt)
{
    // The inner scope ends the server but keeps its address, which leaves a base URL where nothing
    // listens and connecting fails.
    std::string refused;
    {
        ScriptedServer closed([](const ReceivedRequest&) { return ScriptedAnswer{}; });
        refused = closed.BaseUrl();
    }
    const struct
    {
        std::string base;
        std::string path;
        Engine::WebRequestResult result;
        // A request that never reached a server has no HTTP status, which is reported as 0.
        long code;
        std::string warning;
    } cases[] = {
        {server.BaseUrl(), "/api/fail", Engine::WebRequestResult::ProtocolError, 500,
         "Request ProtocolError: /api/fail Code:500 Message:HTTP/1.1 500 Internal Server Error"},
        {refused, "/api/echo", Engine::WebRequestResult::ConnectionError, 0,
         "Request ConnectionError: /api/echo Code:0 Message:Cannot connect to destination host"},
    };
    for (const auto& c : cases)
    {
        // The log is shared by the cases, so it is emptied for the exact comparison at the end of
        // the loop.
        log->Clear();
        auto client = Client({std::make_shared<LoggingDecorator>(logger)}, NetworkTimeout, c.base);
        try
        {
            Await(client->PostAsync(c.path, std::nullopt, {}));
            // Reached only when the call returns normally, which would otherwise go unnoticed.
            ADD_FAILURE() << c.path;
        }
        catch (const Engine::WebRequestException& failure)
        {
            EXPECT_EQ(failure.Result(), c.result);
            EXPECT_EQ(failure.ResponseCode(), c.code);
        }
        EXPECT_EQ(log->Messages(LogType::Warning), std::vector<std::string>{c.warning});
    }
}

TEST_F(NetworkClientTest, AnswersLargerThanTheLimitAreUnreadable)
{
    OnPath("/api/large", [](const ReceivedRequest&) { return ScriptedAnswer{200, std::string(10000, 'x')}; });
    // The body has 10000 bytes, so 9999 is exceeded by a single byte and 1 almost at once. Both
    // must give the same error, naming the limit and the path.
    for (const std::size_t limit : {std::size_t{9999}, std::size_t{1}})
    {
        NetworkClient client(server.BaseUrl(), NetworkTimeout, nullptr, logger,
                             {std::make_shared<LoggingDecorator>(logger)},
                             TransportOptions{.maxAnswerBytes = limit});
        log->Clear();
        try
        {
            Await(client.PostAsync("/api/large", std::nullopt, {}));
            ADD_FAILURE() << limit;
        }
        catch (const ZQ::Vantor::Domain::ResponseParseException& error)
        {
            EXPECT_EQ(std::string(error.what()),
                      "The server answer exceeds " + std::to_string(limit) + " bytes: /api/large");
        }
        EXPECT_EQ(log->Messages(LogType::Warning),
                  std::vector<std::string>{"Request Failed: The server answer exceeds " +
                                           std::to_string(limit) + " bytes: /api/large"});
    }
    // The limit is inclusive: a body of exactly 10000 bytes is still delivered whole.
    NetworkClient exact(server.BaseUrl(), NetworkTimeout, nullptr, logger, {},
                        TransportOptions{.maxAnswerBytes = 10000});
    EXPECT_EQ(Await(exact.PostAsync<std::string>("/api/large", std::nullopt, {}))->size(), 10000u);
}
