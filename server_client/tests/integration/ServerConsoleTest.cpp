#include "support/DevReceipt.h"
#include "support/DevServerFixture.h"
#include "engine/tests/support/ProcessRun.h"
#include "server_client/tests/support/IndependentCipher.h"
#include "server_client/tests/support/ScriptedServer.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <fstream>

namespace
{
class ServerConsoleTest : public DevServerFixture
{
protected:
    ::Tessel::Testing::ProcessResult Tessel(const std::vector<std::string>& arguments)
    {
        std::ofstream(Folder() / "settings.json")
            << nlohmann::json{{"server", {{"baseUrl", BaseUrl()}}}}.dump();
        std::vector<std::string> all{TESSEL_BINARY_DIR "/tools/tessel/tessel", "--data-dir",
                                     (Folder() / "data").string(), "--settings", (Folder() / "settings.json").string()};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return ::Tessel::Testing::RunProcess(all, "", Folder());
    }
    nlohmann::json Json(const std::vector<std::string>& arguments)
    {
        auto all = arguments;
        all.insert(all.begin(), "--json");
        const auto run = Tessel(all);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return nlohmann::json::parse(run.out);
    }
};
} // namespace

TEST_F(ServerConsoleTest, KeepsTheAccountBetweenRunsAndPrintsAnswersWithTokensMasked)
{
    StartServer();
    const auto first = Json({"server", "setup"});
    EXPECT_EQ(first["LoginToken"], "****");
    const auto userId = first["UserId"].get<std::string>();
    ASSERT_FALSE(userId.empty());

    const auto bought = Json({"server", "validate-paid-currency-for-google", "--price", "120",
                              "--local-currency-unit", "JPY", "--receipt", DevReceipt("gem_100", "T-1")});
    EXPECT_EQ(bought["UserId"], userId);
    EXPECT_EQ(bought["PaidCurrencyAmount"], 100);
    EXPECT_EQ(bought["Token"], "****");

    const auto spent =
        Json({"server", "track-consume-currency", "--spend-paid", "30", "--spend-free", "0", "--route-id",
              "shop", "--add-object-amount", "1", "--acquire", "heart:1", "--acquire", "key:2"});
    EXPECT_EQ(spent["PaidCurrencyAmount"], 70);

    const auto text = Tessel({"server", "fetch-user-information", "--tracking-point-id", "3"});
    EXPECT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("UserId: " + userId + "\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("PaidCurrencyAmount: 70\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Token: ****\n"), std::string::npos) << text.out;

    EXPECT_EQ(Json({"server", "track-action-log", "StageClear", "3", "abc"})["UserId"], userId);
    const auto migration = Json({"server", "put-migrate-data"})["MigrationId"].get<std::string>();
    EXPECT_EQ(Json({"server", "fetch-migrate-data", migration})["MigrationId"], migration);
}

TEST_F(ServerConsoleTest, ServerErrorsExitWithThreeAndOtherFailuresWithOne)
{
    StartServer();
    const auto refused = Tessel({"server", "track-consume-currency", "--spend-paid", "5", "--spend-free", "0",
                                 "--route-id", "shop", "--add-object-amount", "1"});
    EXPECT_EQ(refused.exitCode, 3);
    EXPECT_TRUE(refused.err.starts_with("errorCode: 5022, ")) << refused.err;

    const auto malformed = Tessel({"server", "track-get-free-currency", "--acquire", "g1:ten:x"});
    EXPECT_EQ(malformed.exitCode, 1);
    EXPECT_NE(malformed.err.find("ID:AMOUNT:ID2"), std::string::npos) << malformed.err;

    StopServer();
    std::ofstream(Folder() / "fast.json")
        << nlohmann::json{{"server", {{"baseUrl", "http://127.0.0.1:1"}, {"maxRetryCount", 0}}}}.dump();
    const auto unreachable = ::Tessel::Testing::RunProcess(
        {TESSEL_BINARY_DIR "/tools/tessel/tessel", "--data-dir", (Folder() / "other").string(), "--settings",
         (Folder() / "fast.json").string(), "server", "login"},
        "", Folder());
    EXPECT_EQ(unreachable.exitCode, 1);
    EXPECT_NE(unreachable.err.find("Cannot connect"), std::string::npos) << unreachable.err;
}

TEST_F(ServerConsoleTest, AnAccountHoldingANulByteIsKeptAndNoTokenIsShown)
{
    const std::string userId("user\0one", 8);
    const std::string loginToken("login\0secret", 12);
    std::atomic<int> registrations{0};
    ScriptedServer peer(
        [&](const ReceivedRequest& request)
        {
            const IndependentCipher cipher("console-test-key");
            if (request.path == "/api/rgt")
            {
                ++registrations;
                return ScriptedAnswer{200, nlohmann::json{{"_td", cipher.Encrypt(userId)},
                                                          {"_lgtn", cipher.Encrypt(loginToken)}}
                                               .dump()};
            }
            return ScriptedAnswer{200, nlohmann::json{{"_td", request.fields.at("td")},
                                                      {"_tn", cipher.Encrypt("token-secret")}}
                                           .dump()};
        });
    std::ofstream(Folder() / "scripted.json")
        << nlohmann::json{{"server", {{"baseUrl", peer.BaseUrl()}, {"serverKey", "console-test-key"}}}}.dump();
    const auto run = [&](const char* command)
    {
        return ::Tessel::Testing::RunProcess({TESSEL_BINARY_DIR "/tools/tessel/tessel", "--log", "--data-dir",
                                              (Folder() / "nul").string(), "--settings",
                                              (Folder() / "scripted.json").string(), "server", command},
                                             "", Folder());
    };

    const auto setup = run("setup");
    for (const auto& output : {setup.out, setup.err})
    {
        // The user id is shown; neither token is.
        EXPECT_EQ(output.find("secret"), std::string::npos) << output;
    }
    // Kept: the next run logs in with it instead of registering again.
    ASSERT_EQ(setup.exitCode, 0) << setup.err;
    EXPECT_EQ(run("login").exitCode, 0);
    EXPECT_EQ(registrations, 1);
    const auto login = peer.Requests().back();
    EXPECT_EQ(IndependentCipher("console-test-key").Decrypt(login.fields.at("td")), userId);
}
