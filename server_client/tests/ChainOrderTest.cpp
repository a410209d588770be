/*
 * Checks what the client logs for an exchange and that no token can be got back from it. Each
 * exchange gives three lines: the request with its form fields, the answer's status, and the
 * answer's body, with secret values shown as "****". The first two tests compare those lines
 * exactly, using the encrypted texts the server sent or received. The last one runs seven calls,
 * decrypts whatever in the log looks encrypted and searches the result for tokens.
 */
#include "server_client/VantorClient.h"

#include "support/VantorClientFixture.h"

#include <regex>

using namespace ZQ::Vantor;
using namespace ZQ::Vantor::Domain;
using Engine::LogType;

namespace
{
// The index given to ExpectExchange counts only lines of type Log, from the start or from the last
// Clear of the log.
class ChainOrderTest : public VantorClientFixture
{
protected:
    // The three lines of one logged exchange: request, answer (elapsed time varies), body with
    // the size of the body received.
    void ExpectExchange(std::size_t first, const std::string& path, const std::string& formFields,
                        const std::string& body, const std::string& loggedBody)
    {
        const auto lines = log->Messages(LogType::Log);
        // Stops the helper before it reads past the end of the list. It leaves only the helper, so
        // the calling test goes on.
        ASSERT_GE(lines.size(), first + 3);
        const auto url = server.BaseUrl() + path;
        EXPECT_EQ(lines[first],
                  "<color=cyan>API Request: " + url + " , formFields: " + formFields + " </color>");
        // The pattern has to cover the whole line; the response headers are the part left open.
        EXPECT_TRUE(std::regex_match(
            lines[first + 1],
            std::regex("<color=lightblue>API Response: " + url +
                       " , Elapsed: [0-9]+ms , StatusCode: 200 , Response Headers: .*</color>")))
            << lines[first + 1];
        EXPECT_EQ(lines[first + 2], "<color=lightblue>ResponseData Size: " + std::to_string(body.size()) +
                                        " , Data: " + loggedBody + "</color>");
    }
};
} // namespace

TEST_F(ChainOrderTest, LoginLogsItsFieldsWithTheLoginTokenMasked)
{
    // Kept in a variable because the log must show the very same encrypted text that the body
    // carried.
    const auto userId = Enc("user-1");
    const std::string body = nlohmann::json{{"_td", userId}, {"_tn", Enc("token-1")}}.dump();
    // Must be scripted before Setup, which logs in at once when both stored values are given.
    OnPath("/api/lgn", [body](const ReceivedRequest&) { return ScriptedAnswer{200, body}; });
    Await(VantorClient::Setup(Config(), "user-1", "login+token/1"));

    // This login is part of the setup, so it is read from the server's full list.
    const auto login = server.Requests().at(0);
    ExpectExchange(0, "/api/lgn",
                   R"({"Content-Type":"application/json"}, {"td":")" + Field(login, "td") +
                       R"("}, {"lgtn":"****"})",
                   body, R"({"_td":")" + userId + R"(","_tn":"****"})");
    // Counts lines of any type: one login and nothing beside its exchange.
    EXPECT_EQ(log->Messages().size(), 3u);
    // Neither the login token (plain or escaped), nor a decrypted token, nor the key is logged.
    for (const auto& line : log->Messages())
    {
        for (const char* secret : {"login+token", "login%2Btoken", "token-1", ServerKey})
        {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
}

TEST_F(ChainOrderTest, UpdateLogsBeforeItsFieldsAreWritten)
{
    SetUpClient();
    const auto userId = Enc("user-1");
    // An ordered document keeps the members as written, and the masked log line must show them in
    // that same order. A plain json object would sort "_cn" ahead of "_td".
    const std::string body = nlohmann::ordered_json{
        {"_td", userId},
        {"_cn", Enc("token-2,1")},
        {"_fcn", Enc("token-2,2")},
        {"_tn", Enc("token-2")}}.dump();
    // The balances carry the token in front of the comma, so they are masked too.
    const std::string logged = R"({"_td":")" + userId + R"(","_cn":"****","_fcn":"****","_tn":"****"})";
    OnPath("/api/stu", [body](const ReceivedRequest&) { return ScriptedAnswer{200, body}; });
    OnPath("/api/gtu", [body](const ReceivedRequest&) { return ScriptedAnswer{200, body}; });

    Await(VantorClient::UpdateUserInformation(UpdateUserInformationRequest("nick")));
    // The form fields are expected empty because this call logs its request before adding them.
    // The fetch below logs its fields.
    ExpectExchange(0, "/api/stu", "", body, logged);

    // Clearing the log puts the fetch at index 0 again; the list of requests is not cleared, so
    // there the fetch is at 1.
    log->Clear();
    Await(VantorClient::FetchUserInformation(FetchUserInformationRequest(4)));
    const auto fetch = Requests().at(1);
    ExpectExchange(0, "/api/gtu",
                   R"({"Content-Type":"application/json"}, {"tn":"****"}, {"td":")" + Field(fetch, "td") +
                       R"("}, {"sgi":"4"})",
                   body, logged);
}

TEST_F(ChainOrderTest, NoLoggedValueTurnsBackIntoAToken)
{
    SetUpClient();
    // Every answer hands out a new token and carries it in front of its other members too.
    const auto answer = [](const std::string& token)
    {
        return Json({{"_td", Enc("user-1")},
                     {"_tn", Enc(token)},
                     {"_lgtn", Enc("login+token/2")},
                     {"_cn", Enc(token + ",10")},
                     {"_fcn", Enc(token + ",20")},
                     {"_rd", Enc(token + ",MIG-1")},
                     {"_mtd", Enc(token + ",SUB-1")},
                     {"_mpt", Enc(token + ",2")},
                     {"_mgc", Enc(token + ",1")}});
    };
    for (const char* path : {"/api/mrg", "/api/mad", "/api/mmg", "/api/sp", "/api/gtu", "/api/rgt"})
    {
        // Each path hands out its own token, such as "secret/api/mrg", so one search for "secret"
        // finds any of them.
        OnPath(path, [answer, path](const ReceivedRequest&) { return answer(std::string("secret") + path); });
    }
    // The calls run in sequence, so the token from one answer also passes through the request log
    // of the next.
    Await(VantorClient::PutMigrateData());
    Await(VantorClient::FetchMigrateData(FetchMigrateDataRequest("MIG-1")));
    Await(VantorClient::DoDataMigration(DoDataMigrationRequest("MIG-1", "SUB-1")));
    Await(VantorClient::TrackConsumeCurrency(TrackConsumeCurrencyRequest(1, 0, "shop", 0, {})));
    Await(VantorClient::FetchUserInformation(FetchUserInformationRequest(0)));
    Await(VantorClient::RegisterUser());
    // A member name written with an escape is the same member.
    OnPath("/api/act",
           [](const ReceivedRequest&)
           {
               return ScriptedAnswer{200, "{\"_td\" : \"" + Enc("user-1") + "\", \"\\u005ftn\" :\t\"" +
                                              Enc("secret-act") + "\", \"_cn\":\"" + Enc("secret-act,1") +
                                              "\", \"_fcn\":\"" + Enc("secret-act,2") + "\"}"};
           });
    EXPECT_EQ(Await(VantorClient::TrackActionLog(TrackActionLogRequest("x", {}))).Token(), "secret-act");

    // Whatever in the log looks like an encrypted value is decrypted with the shared key.
    const std::regex encrypted("[A-Za-z0-9+/]{20,}={0,2}");
    int decrypted = 0;
    // Seven calls with three lines each; the login of the setup is not among them.
    ASSERT_EQ(log->Messages().size(), 21u);
    for (const auto& line : log->Messages())
    {
        std::vector<std::string> texts{line};
        for (std::sregex_iterator it(line.begin(), line.end(), encrypted), end; it != end; ++it)
        {
            try
            {
                // Long paths and other plain text can match the pattern too. Those that do not
                // decrypt throw and are not counted.
                texts.push_back(Dec(it->str()));
                ++decrypted;
            }
            catch (const std::invalid_argument&)
            {
            }
        }
        for (const auto& text : texts)
        {
            for (const char* secret : {"secret", "token-1", "login+token", "login%2Btoken"})
            {
                EXPECT_EQ(text.find(secret), std::string::npos) << line;
            }
        }
    }
    // Each of the seven answers logs its encrypted user id, so at least seven values must decrypt.
    // Fewer would mean the search above had looked at nothing.
    EXPECT_GT(decrypted, 6) << "the user ids of the log were not found";
}
