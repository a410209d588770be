/*
 * Drives VantorClient against a scripted server and checks which failures are sent again, after
 * what wait and how often. A test sets up a client, scripts the answers of a path, runs an
 * operation on the frame loop and compares the requests that arrived, the warnings logged and the
 * exception raised. Where the set-up login has to succeed, the failing answers are scripted after
 * it; Requests() leaves that login out. Waits and time-outs follow the engine's scaled time, so
 * tests that hold an answer back stop and start that clock around the network exchange.
 */
#include "server_client/VantorClient.h"

#include "support/VantorClientFixture.h"

#include "engine/Core/Time.h"
#include "engine/Web/WebRequestException.h"
#include "server_client/Domain/ResponseParseException.h"
#include "server_client/Domain/VantorException.h"
#include "server_client/Infrastructure/TimeoutException.h"
#include "server_client/VantorInvalidParameterException.h"

using namespace ZQ::Vantor;
using namespace ZQ::Vantor::Domain;
using Engine::LogType;

namespace
{
class RetryTest : public VantorClientFixture
{
protected:
    static nlohmann::json Profile(std::string_view token)
    {
        return {{"_td", Enc("user-1")}, {"_cn", Enc("1")}, {"_fcn", Enc("2")}, {"_tn", Enc(token)}};
    }
    static Engine::Task<FetchUserInformationResponse> Fetch(Engine::CancellationToken token = {})
    {
        return VantorClient::FetchUserInformation(FetchUserInformationRequest(1), token);
    }
    // Answers the path with the given answers in turn, the last one from then on.
    void Sequence(const std::string& path, std::vector<ScriptedAnswer> answers)
    {
        // The handler outlives this call, so it shares ownership of the answers and the counter; a
        // copy of it would continue the same count.
        auto shared = std::make_shared<std::vector<ScriptedAnswer>>(std::move(answers));
        auto next = std::make_shared<std::atomic<std::size_t>>(0);
        OnPath(path,
               [shared, next](const ReceivedRequest&)
               {
                   // fetch_add returns the count before this request: two answers give the indexes
                   // 0, 1, 1, 1. The list must not be empty, since size() - 1 would then wrap to
                   // the largest size_t and index 0 would be read.
                   const auto index = std::min(next->fetch_add(1), shared->size() - 1);
                   return (*shared)[index];
               });
    }
    std::vector<std::string> Paths() const
    {
        std::vector<std::string> paths;
        for (const auto& request : Requests())
        {
            paths.push_back(request.path);
        }
        return paths;
    }
};

const ScriptedAnswer Down{500, "down"};
} // namespace

// The budget counts retries, not attempts: three retries make four requests with three waits
// between them.
TEST_F(RetryTest, NetworkFailuresAreRetriedAfterEachIntervalUntilTheBudgetIsUsed)
{
    SetUpClient("user-1", "login+token/1");
    Sequence("/api/gtu", {Down});

    auto running = Engine::StartTask(Fetch());
    std::vector<double> arrivals;
    for (std::size_t count = 1; count <= 4; ++count)
    {
        ASSERT_TRUE(loop.RunUntil([&] { return Requests().size() == count; }, NetworkFrames));
        arrivals.push_back(Engine::Time::ScaledTime());
    }
    ASSERT_TRUE(loop.RunUntil([&] { return running.IsDone(); }, NetworkFrames));

    for (std::size_t i = 1; i < arrivals.size(); ++i)
    {
        EXPECT_GE(arrivals[i] - arrivals[i - 1], 1.0) << "retry " << i << " came before the interval";
    }
    EXPECT_THROW(running.Result(), Engine::WebRequestException);
    const std::string failed =
        "Request ProtocolError: /api/gtu Code:500 Message:HTTP/1.1 500 Internal Server Error";
    // The fourth failure is logged but no retry message follows it, as the budget is used up and
    // the exception goes to the caller.
    EXPECT_EQ(
        log->Messages(LogType::Warning),
        (std::vector<std::string>{failed, "通信エラーのためリトライ:1", failed, "通信エラーのためリトライ:2",
                                  failed, "通信エラーのためリトライ:3", failed}));
}

TEST_F(RetryTest, RetryBudgetOfZeroOrLessIsHonoured)
{
    const auto once = Config(0);
    SetUpClient("user-1", "login+token/1", &once);
    Sequence("/api/gtu", {Down});
    EXPECT_THROW(Await(Fetch()), Engine::WebRequestException);
    EXPECT_EQ(Requests().size(), 1u);

    // A negative budget makes no attempt at all, not even the login of the setup.
    const auto before = server.RequestCount();
    try
    {
        Await(VantorClient::Setup(Config(-1), "user-1", "login+token/1"));
        ADD_FAILURE() << "no failure";
    }
    catch (const std::runtime_error& error)
    {
        // With no attempt made there is no request failure to raise, so the error is this fixed
        // text; comparing it tells it from other runtime errors.
        EXPECT_STREQ(error.what(), "ありえないルート");
    }
    EXPECT_EQ(server.RequestCount(), before);
}

// The set-up login gave token-1 and the new login gives token-2. The operation must therefore
// build its request anew for the second attempt, or it would send token-1 again.
TEST_F(RetryTest, StaleTokenIsRetriedAfterTheIntervalAndANewLogin)
{
    SetUpClient("user-1", "login+token/1");
    Sequence("/api/gtu", {{200, R"({"_errCode":5003,"_errMsg":"stale"})"}, Json(Profile("token-9"))});

    const auto profile = Await(Fetch());

    const auto requests = Requests();
    ASSERT_EQ(Paths(), (std::vector<std::string>{"/api/gtu", "/api/lgn", "/api/gtu"}));
    EXPECT_EQ(Field(requests[0], "tn"), "token-1");
    EXPECT_EQ(Field(requests[2], "tn"), "token-2");
    EXPECT_EQ(profile.Token(), "token-9");
    EXPECT_EQ(
        log->Messages(LogType::Warning),
        (std::vector<std::string>{"Request Failed: errorCode: 5003, stale", "Token不一致のためリトライ:1"}));
}

TEST_F(RetryTest, OtherServerCodesTimeOutsAndCancellationsAreRaisedAtOnce)
{
    // Unlike 5003, these codes end the fetch on its first request. Setting the client up again in
    // each round starts the recorded requests afresh, which is why the count stays at one.
    for (const int code : {5001, 5004, 5022, 5031, 9001})
    {
        SetUpClient("user-1", "login+token/1");
        OnPath("/api/gtu", [code](const ReceivedRequest&) { return Json({{"_errCode", code}}); });
        try
        {
            Await(Fetch());
            ADD_FAILURE() << code;
        }
        catch (const VantorException& error)
        {
            EXPECT_EQ(error.ErrorCode(), code);
        }
        EXPECT_EQ(Requests().size(), 1u) << code;
    }

    // Time-outs count scaled time: paused, the set-up cannot time out however long the
    // exchange takes in real time.
    const auto tenSeconds = Config(3, 1000, std::chrono::seconds(10));
    Engine::Time::SetTimeScale(0);
    SetUpClient("user-1", "login+token/1", &tenSeconds);
    OnPath("/api/gtu", [](const ReceivedRequest&) { return ScriptedAnswer{200, "", true}; });
    auto timedOut = Engine::StartTask(Fetch());
    ASSERT_TRUE(loop.RunUntil([&] { return Requests().size() == 1; }, NetworkFrames));
    Engine::Time::SetTimeScale(1);
    // At 60 frames a second this is eleven seconds, one more than the time-out.
    ASSERT_TRUE(loop.RunUntil([&] { return timedOut.IsDone(); }, 11 * 60));
    EXPECT_THROW(timedOut.Result(), ZQ::Vantor::Infrastructure::TimeoutException);
    // These frames outlast the retry interval of 1000 milliseconds, so a second attempt would show
    // up in the count.
    loop.RunFrames(120);
    EXPECT_EQ(Requests().size(), 1u);

    // With the clock stopped, the held answer cannot time out first, and the cancellation is the
    // only way for this fetch to end.
    Engine::Time::SetTimeScale(0);
    Engine::CancellationTokenSource source;
    auto canceled = Engine::StartTask(Fetch(source.Token()));
    ASSERT_TRUE(loop.RunUntil([&] { return Requests().size() == 2; }, NetworkFrames));
    source.Cancel();
    ASSERT_TRUE(loop.RunUntil([&] { return canceled.IsDone(); }, 10));
    EXPECT_THROW(canceled.Result(), Engine::OperationCanceledException);
    loop.RunFrames(120);
    EXPECT_EQ(Requests().size(), 2u);
}

// An empty cached token is found before the operation is sent, so no request is lost: the client
// logs in and then sends the operation once.
TEST_F(RetryTest, MissingTokenIsHealedByALoginAtOnce)
{
    // A login that hands out no access token leaves the cache empty.
    OnPath("/api/lgn",
           [this](const ReceivedRequest& request) {
               return Json({{"_td", request.fields.at("td")}, {"_tn", ++logins == 1 ? "" : Enc("token-2")}});
           });
    OnPath("/api/gtu", [](const ReceivedRequest&) { return Json(Profile("token-3")); });
    OnPath("/api/stu", [](const ReceivedRequest&) { return Json(Profile("token-3")); });
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        // The update logs outside its domain decorator and so sees the failed check.
        {"update", {"Request Failed: Token is IsNullOrEmpty", "Token未取得のためリトライ"}},
        {"fetch", {"Token未取得のためリトライ"}},
    };
    for (const auto& [operation, warnings] : cases)
    {
        // The handler counts across cases, so the set-up login must become the first one again to
        // leave the cache empty.
        logins = 0;
        SetUpClient("user-1", "login+token/1");
        const auto profile =
            std::string(operation) == "fetch"
                ? Await(Fetch()).Token()
                : Await(VantorClient::UpdateUserInformation(UpdateUserInformationRequest("n"))).Token();
        EXPECT_EQ(profile, "token-3");
        EXPECT_EQ(Paths().size(), 2u) << operation;
        EXPECT_EQ(Paths().at(0), "/api/lgn") << operation;
        EXPECT_EQ(Field(Requests().at(1), "tn"), "token-2") << operation;
        EXPECT_EQ(log->Messages(LogType::Warning), warnings) << operation;
    }
}

TEST_F(RetryTest, LoginThatCannotBeHealedEndsAfterTheBudget)
{
    // A registration that hands out no login token: the login's own check fails each time.
    OnPath("/api/rgt", [](const ReceivedRequest&) { return Json({{"_td", Enc("user-1")}}); });
    try
    {
        Await(VantorClient::Setup(Config(3), "", ""));
        ADD_FAILURE() << "no failure";
    }
    catch (const ::Vantor::VantorInvalidParameterException& error)
    {
        EXPECT_STREQ(error.what(), "LoginToken is IsNullOrEmpty");
        EXPECT_EQ(error.Token(), "");
    }
    // The check fails before a login is sent, so the server sees the registration alone, and the
    // retries do not repeat it.
    EXPECT_EQ(server.Paths(), std::vector<std::string>{"/api/rgt"});
    EXPECT_EQ(log->Messages(LogType::Warning), std::vector<std::string>(3, "Token未取得のためリトライ"));
}

TEST_F(RetryTest, ALoginRefusedForAStaleTokenIsRaisedAndEveryLoginPathEndsWithinTheBudget)
{
    SetUpClient("user-1", "login+token/1");
    const ScriptedAnswer stale{200, R"({"_errCode":5003,"_errMsg":"stale"})"};
    Sequence("/api/lgn", {stale});
    Sequence("/api/gtu", {stale});

    // The fetch meets 5003 and each login it asks for meets 5003 too: four attempts in all.
    try
    {
        Await(Fetch());
        ADD_FAILURE() << "no failure";
    }
    catch (const VantorException& error)
    {
        EXPECT_EQ(error.ErrorType(), ErrorType::TokenError);
    }
    // Failed logins draw on the same budget as the fetch: one fetch plus three logins is the first
    // attempt and three retries. With a budget of its own for each login the requests would
    // multiply.
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/api/gtu", "/api/lgn", "/api/lgn", "/api/lgn"}));

    // A login by itself is refused at once: it never asks for another login.
    const auto before = server.RequestCount();
    EXPECT_THROW(Await(VantorClient::Setup(Config(3), "user-1", "login+token/1")), VantorException);
    EXPECT_EQ(server.RequestCount(), before + 1);
}

TEST_F(RetryTest, LateAndCutAnswersOfAnOperationWithARequestIdAreRetriedWithTheSameId)
{
    // The spend is applied by the server each time; its answer is late (past the time-out),
    // then cut, then whole. Without the request id the same answers end a profile fetch. Frame
    // time stands still (time scale 0) while the network works, so only the held answer can
    // run into the time-out.
    const auto tenSeconds = Config(3, 1000, std::chrono::seconds(10));
    Engine::Time::SetTimeScale(0);
    SetUpClient("user-1", "login+token/1", &tenSeconds);
    // Amounts follow the last comma of the decoded text, so token-2,9 is a paid balance of 9.
    const auto balance = nlohmann::json{
        {"_td", Enc("user-1")},
        {"_tn", Enc("token-2")},
        {"_cn", Enc("token-2,9")},
        {"_fcn",
         Enc("token-2,3")}}.dump();
    const ScriptedAnswer late{200, "", true};
    // Half of the JSON text under status 200: the exchange succeeds but the body cannot be parsed.
    const ScriptedAnswer cut{200, balance.substr(0, balance.size() / 2)};
    Sequence("/api/sp", {late, cut, {200, balance}});
    auto spend = Engine::StartTask(
        VantorClient::TrackConsumeCurrency(TrackConsumeCurrencyRequest(1, 0, "shop", 0, {})));
    // Frame time runs only for the time-out and the waits: from the retry's warning on, the
    // next attempt is on the network.
    const auto lastWarning = [&]
    {
        const auto warnings = log->Messages(LogType::Warning);
        return warnings.empty() ? std::string() : warnings.back();
    };
    // Lets frame time run until the given retry is logged, then stops it again, also when the wait
    // gives up. Stopping at the warning keeps the next attempt from timing out while the network
    // is slow.
    const auto runUntilRetry = [&](const std::string& warning)
    {
        Engine::Time::SetTimeScale(1);
        const bool retried = loop.RunUntil([&] { return lastWarning() == warning; }, NetworkFrames);
        Engine::Time::SetTimeScale(0);
        return retried;
    };
    // The request has to reach the server before time runs, or the time-out could strike before
    // the server has seen the spend.
    ASSERT_TRUE(loop.RunUntil([&] { return Requests().size() == 1; }, NetworkFrames));
    ASSERT_TRUE(runUntilRetry("通信エラーのためリトライ:1"));
    ASSERT_TRUE(loop.RunUntil([&] { return lastWarning().starts_with("Request Failed"); }, NetworkFrames));
    ASSERT_TRUE(runUntilRetry("通信エラーのためリトライ:2"));
    ASSERT_TRUE(loop.RunUntil([&] { return spend.IsDone(); }, NetworkFrames));
    EXPECT_EQ(spend.Result().PaidCurrencyAmount(), 9);
    const auto requests = Requests();
    ASSERT_EQ(requests.size(), 3u);
    for (const auto& request : requests)
    {
        // An id renewed for a retry would make the server take it as a new spend.
        EXPECT_EQ(request.fields.at("rqid"), requests[0].fields.at("rqid"));
    }
    EXPECT_EQ(log->Messages(LogType::Warning).back(), "通信エラーのためリトライ:2");

    Sequence("/api/gtu", {cut, {200, balance}});
    EXPECT_THROW(Await(Fetch()), ResponseParseException);
    EXPECT_EQ(Requests().size(), 4u);
    Engine::Time::SetTimeScale(1);
}
