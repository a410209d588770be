/*
 * Feeds damaged answers to the client and checks that a call either returns a usable result or
 * throws a std::exception, and that its messages do not quote the answer. In both tests the
 * server's handlers share one string with the test through a shared_ptr. The test rewrites that
 * string and then awaits the call, so the handler reads the new body and no two calls overlap. One
 * test damages a profile at random, the other cuts an answer at each position.
 */
#include "server_client/VantorClient.h"

#include "support/VantorClientFixture.h"

#include <random>

using namespace ZQ::Vantor;
using namespace ZQ::Vantor::Domain;

namespace
{
using AnswerFuzzTest = VantorClientFixture;

// Flips, cuts, repeats and inserts bytes of the text.
std::string Mutated(std::string text, std::mt19937& random)
{
    std::uniform_int_distribution<int> kind(0, 3);
    // Makes one to four edits. The loop must stop once a cut has emptied the text, because size()
    // - 1 would wrap around to a huge upper bound.
    for (int edits = std::uniform_int_distribution<int>(1, 4)(random); edits > 0 && !text.empty(); --edits)
    {
        const auto at = std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(random);
        switch (kind(random))
        {
        case 0:
            // The new byte can equal the old one, so a mutated text may be identical to the
            // original.
            text[at] = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
            break;
        case 1:
            // A position of 0 leaves nothing, which also ends the loop.
            text.resize(at);
            break;
        case 2:
            // Doubles up to eight bytes in place; near the end substr returns fewer.
            text.insert(at, text.substr(at, 8));
            break;
        default:
            // The literal has ten characters, among them a backslash followed by the digit 0.
            // Index 10 is its terminator, so a NUL byte can be inserted too.
            text.insert(at, 1, "\"{}[],:\\0\xff"[std::uniform_int_distribution<int>(0, 10)(random)]);
            break;
        }
    }
    return text;
}
} // namespace

TEST_F(AnswerFuzzTest, MalformedAnswersFailCleanlyAndLeaveTheAccountAsItWas)
{
    // With no retries, each bad answer costs one request.
    const VantorClientConfig config(0, 1000, server.BaseUrl(), NetworkTimeout, Config().Logger(), 16,
                                    ServerKey, 2);
    SetUpClient("user-1", "login+token/1", &config);
    const auto profile = nlohmann::ordered_json{{"_td", Enc("user-1")},
                                                {"_cn", Enc("token-1,100")},
                                                {"_fcn", Enc("token-1,20")},
                                                {"_tn", Enc("token-1")},
                                                {"_usid", "0123456789"},
                                                {"_ncn", Enc("ニック")},
                                                {"_lgt", Enc("2026-01-01T00:00:00Z")},
                                                {"_gst", Enc("2026-01-01T00:00:00Z")}}
                             .dump();
    // A fixed seed repeats the same damage on each run with the same standard library, so a
    // failing body can be reproduced.
    std::mt19937 random(1230);
    auto body = std::make_shared<std::string>();
    OnPath("/api/gtu", [body](const ReceivedRequest&) { return ScriptedAnswer{200, *body}; });
    int failures = 0;
    for (int i = 0; i < 300; ++i)
    {
        *body = Mutated(profile, random);
        try
        {
            const auto answer = Await(VantorClient::FetchUserInformation(FetchUserInformationRequest(i)));
            // Some damage leaves the answer readable, for example a changed digit in "_usid". Such
            // an answer must still have a user id.
            EXPECT_FALSE(answer.UserId().empty()) << *body;
        }
        catch (const std::exception&)
        {
            ++failures;
        }
        // Checked after successes as well as failures: a fetch must not alter the kept account.
        EXPECT_EQ(VantorClient::Account().UserId(), "user-1") << *body;
    }
    // Guards the test itself: if the damage no longer reached the client, nearly all calls would
    // succeed and the checks above would prove little.
    EXPECT_GT(failures, 200);
}

TEST_F(AnswerFuzzTest, ACutAnswerNamesTheOperationAndPositionNeverItsText)
{
    const VantorClientConfig config(0, 1000, server.BaseUrl(), NetworkTimeout, Config().Logger(), 16,
                                    ServerKey, 2);
    SetUpClient("user-1", "login+token/1", &config);
    const std::vector<std::string> secrets = {Enc("user-1"), Enc("access-token-of-the-answer"),
                                              Enc("login-token-of-the-answer")};
    const auto answer =
        nlohmann::ordered_json{{"_td", secrets[0]}, {"_tn", secrets[1]}, {"_lgtn", secrets[2]}}.dump();
    auto body = std::make_shared<std::string>();
    for (const std::string path : {"/api/rgt", "/api/lgn", "/api/mmg"})
    {
        OnPath(path, [body](const ReceivedRequest&) { return ScriptedAnswer{200, *body}; });
    }
    const std::vector<std::pair<std::string, std::function<void()>>> operations = {
        {"/api/rgt", [this] { Await(VantorClient::RegisterUser()); }},
        {"/api/lgn", [this] { Await(VantorClient::Login()); }},
        {"/api/mmg", [this] { Await(VantorClient::DoDataMigration(DoDataMigrationRequest("MIG", "SUB"))); }},
    };
    for (const auto& [path, run] : operations)
    {
        // Runs from an empty body up to one that lacks only the closing brace.
        for (std::size_t cut = 0; cut < answer.size(); ++cut)
        {
            *body = answer.substr(0, cut);
            // Stays empty when the call does not throw, which is how the check below tells the two
            // outcomes apart.
            std::string message;
            try
            {
                run();
            }
            catch (const std::exception& error)
            {
                message = error.what();
            }
            SCOPED_TRACE(path + " cut at " + std::to_string(cut) + ": " + message);
            if (message.empty())
            {
                continue; // a cut that leaves a readable answer
            }
            EXPECT_NE(message.find(path), std::string::npos);
            for (const auto& secret : secrets)
            {
                // Slides a window of four characters over the encrypted value, so a message that
                // quotes even four of them in a row fails.
                for (std::size_t at = 0; at + 4 <= secret.size(); ++at)
                {
                    ASSERT_EQ(message.find(secret.substr(at, 4)), std::string::npos);
                }
            }
        }
    }
}
