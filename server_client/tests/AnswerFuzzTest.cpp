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
    for (int edits = std::uniform_int_distribution<int>(1, 4)(random); edits > 0 && !text.empty(); --edits)
    {
        const auto at = std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(random);
        switch (kind(random))
        {
        case 0:
            text[at] = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
            break;
        case 1:
            text.resize(at);
            break;
        case 2:
            text.insert(at, text.substr(at, 8));
            break;
        default:
            text.insert(at, 1, "\"{}[],:\\0\xff"[std::uniform_int_distribution<int>(0, 10)(random)]);
            break;
        }
    }
    return text;
}
} // namespace

TEST_F(AnswerFuzzTest, MalformedAnswersFailCleanlyAndLeaveTheAccountAsItWas)
{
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
            EXPECT_FALSE(answer.UserId().empty()) << *body;
        }
        catch (const std::exception&)
        {
            ++failures;
        }
        EXPECT_EQ(VantorClient::Account().UserId(), "user-1") << *body;
    }
    EXPECT_GT(failures, 200);
}
