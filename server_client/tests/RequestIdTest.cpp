/*
 * Checks that a state-changing operation keeps one request id through its retries, and that a post
 * is repeated only as a counted attempt. The first test plays a lost answer and a stale token for
 * each operation and compares the ids of the attempts. The second uses a raw server that drops
 * connections, so that a resend below the client's own retry logic would show up as an extra
 * request. The last test covers the format and uniqueness of generated ids.
 */
#include "server_client/Domain/RequestId.h"

#include "support/RawHttpServer.h"
#include "support/VantorClientFixture.h"

#include "engine/Web/WebRequestException.h"

#include "server_client/VantorClient.h"

#include <functional>
#include <set>

using namespace ZQ::Vantor;
using namespace ZQ::Vantor::Domain;

namespace
{
using RequestIdTest = VantorClientFixture;

// An answer every operation can read: identity, balances, migration members, purchase time.
nlohmann::json Everything(std::string_view token)
{
    // The token serves twice, as the new token in _tn and as the prefix of the amounts, the
    // migration id and the count. With "token-next" the paid balance reads "token-next,10" before
    // encryption.
    return {{"_td", VantorClientFixture::Enc("user-1")},
            {"_tn", VantorClientFixture::Enc(token)},
            {"_cn", VantorClientFixture::Enc(std::string(token) + ",10")},
            {"_fcn", VantorClientFixture::Enc(std::string(token) + ",20")},
            {"_pct", "1700000000"},
            {"_rd", VantorClientFixture::Enc(std::string(token) + ",MIG-1")},
            {"_mgc", VantorClientFixture::Enc(std::string(token) + ",0")}};
}

// JSON nested in JSON: Payload is a text that holds another object, whose json member is again a
// text, here of an empty object.
const std::string Receipt = R"({"Payload":"{\"json\":\"{}\",\"signature\":\"s\"}"})";
} // namespace

TEST_F(RequestIdTest, EveryAttemptOfAStateChangingOperationSendsItsOneRequestIdLast)
{
    SetUpClient();
    // Pairs the path an operation posts to with the call that triggers it. The path is used both
    // to script the answers and to pick out the attempts afterwards.
    const std::pair<std::string, std::function<void()>> operations[] = {
        {"/api/vd",
         [this]
         {
             Await(VantorClient::ValidatePaidCurrencyForGoogle(
                 ValidatePaidCurrencyForGoogleRequest("1", "JPY", Receipt)));
         }},
        {"/api/sp", [this]
         { Await(VantorClient::TrackConsumeCurrency(TrackConsumeCurrencyRequest(1, 0, "shop", 0, {}))); }},
        {"/api/afc",
         [this] {
             Await(VantorClient::TrackGetFreeCurrency(TrackGetFreeCurrencyRequest({{"g", 1, "i"}})));
         }},
        {"/api/rvfc",
         [this] { Await(VantorClient::ReceiveFreeCurrency(ReceiveFreeCurrencyRequest({"a"}))); }},
        {"/api/mrg", [this] { Await(VantorClient::PutMigrateData()); }},
        {"/api/mmg",
         [this] { Await(VantorClient::DoDataMigration(DoDataMigrationRequest("MIG-1", "SUB"))); }},
        {"/api/act", [this] { Await(VantorClient::TrackActionLog(TrackActionLogRequest("use_heart", {}))); }},
    };
    std::set<std::string> ids;
    for (const auto& [path, run] : operations)
    {
        // The first attempt is applied and its answer lost (a 502); the retry after a stale
        // token and a new login must still be the same operation.
        auto calls = std::make_shared<std::atomic<int>>(0);
        // The handler keeps its own share of the counter, because it stays registered on the
        // server after this pass of the loop has ended.
        OnPath(path,
               [calls](const ReceivedRequest&)
               {
                   // The first call gets a bad gateway, the second the stale token code 5003
                   // inside a normal 200 answer, and later ones succeed. The two failures take
                   // different ways through the client, and the id must survive both.
                   switch (calls->fetch_add(1))
                   {
                   case 0:
                       return ScriptedAnswer{502, ""};
                   case 1:
                       return ScriptedAnswer{200, R"({"_errCode":5003})"};
                   default:
                       return Json(Everything("token-next"));
                   }
               });
        // Only requests from here on belong to this operation. The login made between the attempts
        // is recorded too and is filtered out by its path.
        const auto before = Requests().size();
        run();
        std::vector<ReceivedRequest> attempts;
        for (auto i = before; i < Requests().size(); ++i)
        {
            if (Requests()[i].path == path)
            {
                attempts.push_back(Requests()[i]);
            }
        }
        ASSERT_EQ(attempts.size(), 3u) << path;
        for (const auto& attempt : attempts)
        {
            // Fields keep the order in which they were sent, so the back of the list is the last
            // field of the form.
            EXPECT_EQ(attempt.fields.back().first, "rqid") << path;
            EXPECT_EQ(attempt.fields.back().second, attempts.front().fields.back().second) << path;
        }
        ids.insert(attempts.front().fields.back().second);
    }
    // A set drops duplicates, so its size equals the number of operations only if no two of them
    // used the same id.
    EXPECT_EQ(ids.size(), std::size(operations)) << "operations share a request id";

    // Calls that change no state send none.
    OnPath("/api/gtu", [](const ReceivedRequest&) { return Json(Everything("token-x")); });
    Await(VantorClient::FetchUserInformation(FetchUserInformationRequest(0)));
    Await(VantorClient::Login());
    // The last two recorded requests are the profile fetch and the login made just above.
    for (const auto& request : {Requests().at(Requests().size() - 2), Requests().back()})
    {
        EXPECT_EQ(request.fields.count("rqid"), 0u) << request.path;
    }
}

TEST_F(RequestIdTest, EveryPostIsAnAttemptTheHttpLayerNeverSendsOneAgainOnItsOwn)
{
    // The first profile fetch keeps its connection alive; every later post of the tested path
    // is read and its connection closed without an answer, as when the server applied it and
    // then died. On a reused connection that turned out dead the HTTP layer would have sent
    // the post again on a new one.
    for (const std::string path : {"/api/gtu", "/api/sp"})
    {
        for (const int retries : {0, 3})
        {
            SCOPED_TRACE(path + " with " + std::to_string(retries) + " retries");
            // Counts the profile fetches so that the first is answered and later ones are dropped.
            // When /api/sp is tested the count is not touched: its posts are dropped from the
            // first one, and the fetch is answered because its path differs.
            int fetches = 0;
            RawHttpServer peer(
                [&](const RawHttpServer::Request& request)
                {
                    if (request.path == path && (path != "/api/gtu" || ++fetches > 1))
                    {
                        return RawHttpServer::Reply{.close = true, .status = 0, .body = {}};
                    }
                    return RawHttpServer::Reply{
                        .close = false, .status = 200, .body = Everything("token-1").dump()};
                });
            const VantorClientConfig config(retries, 1, peer.BaseUrl(), NetworkTimeout, Config().Logger(), 16,
                                            ServerKey, 2);
            Await(VantorClient::Setup(config, "user-1", "login+token/1"));
            Await(VantorClient::FetchUserInformation(FetchUserInformationRequest(0)));
            // Leaves out the login and the first fetch, so the difference below counts only the
            // posts of the failing call.
            const auto before = peer.Requests().size();
            // Both branches end in UserId to give the conditional one common type; the value
            // itself is not used.
            EXPECT_THROW(
                path == "/api/sp"
                    ? Await(VantorClient::TrackConsumeCurrency(
                                TrackConsumeCurrencyRequest(1, 0, "shop", 0, {})))
                          .UserId()
                    : Await(VantorClient::FetchUserInformation(FetchUserInformationRequest(0))).UserId(),
                Engine::WebRequestException);
            const auto requests = peer.Requests();
            // One post plus the configured retries: 1 for 0 retries and 4 for 3. A resend by the
            // HTTP layer would raise the number.
            ASSERT_EQ(requests.size() - before, static_cast<std::size_t>(retries + 1));
            // Without a reused connection the situation under test would not arise and the count
            // above would prove nothing, so the reuse itself is checked.
            EXPECT_EQ(requests[1].connection, requests[0].connection)
                << "the first fetch kept the connection";
            EXPECT_EQ(requests[before].connection, requests[0].connection)
                << "the post went on a kept connection";
        }
    }
}

// The size and digit checks stop the test at the first malformed id; repeats show up at the end as
// a set smaller than 1000.
TEST(RequestIdGenerationTest, IdsAre32HexDigitsAndDoNotRepeat)
{
    std::set<std::string> ids;
    for (int i = 0; i < 1000; ++i)
    {
        const auto id = RequestId::New();
        ASSERT_EQ(id.size(), 32u);
        ASSERT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 1000u);
}
