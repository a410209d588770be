/*
 * Runs the client's account calls against a scripted server and checks three things: the form each
 * call sends, the values decoded from the answer, and what the client keeps afterwards. The calls
 * are static, so state passes from one to the next: the access token of a good answer becomes the
 * "tn" field of the following request. The tests prepare the client, script a path, await the call
 * and then read the recorded requests. Requests() leaves out the login of SetUpClient, while
 * server.Requests() counts from the start of the test.
 */
#include "server_client/VantorClient.h"

#include "support/FormExpectation.h"
#include "support/VantorClientFixture.h"

#include "server_client/Domain/ResponseParseException.h"

#include <functional>

using namespace ZQ::Vantor;
using namespace ZQ::Vantor::Domain;

namespace
{
using AccountOperationsTest = VantorClientFixture;

// Builds a good profile answer in which only the paid balance and the token vary. A balance is the
// number after the comma, so "user-1,35" reads as 35. "_usid" travels as plain text, the other
// members encrypted.
nlohmann::json Profile(std::string_view paid, std::string_view token)
{
    return {{"_td", VantorClientFixture::Enc("user-1")},
            {"_cn", VantorClientFixture::Enc(paid)},
            {"_fcn", VantorClientFixture::Enc("user-1,35")},
            {"_tn", VantorClientFixture::Enc(token)},
            {"_usid", "U-77"},
            {"_ncn", VantorClientFixture::Enc("ニック")},
            {"_lgt", VantorClientFixture::Enc("2024-05-01 10:00:00")},
            {"_gst", VantorClientFixture::Enc("2023-01-01 09:00:00")}};
}
} // namespace

TEST_F(AccountOperationsTest, SetupRegistersUnlessBothStoredValuesAreGivenThenLogsIn)
{
    // Registration is skipped only when both stored values are present. A user id alone is
    // dropped: "user-9" ends up as the registered "user-1".
    const struct
    {
        std::string userId;
        std::string loginToken;
        std::vector<std::string> paths;
    } cases[] = {
        {"", "", {"/api/rgt", "/api/lgn"}},
        {"user-9", "", {"/api/rgt", "/api/lgn"}},
        {"", "stored-token", {"/api/rgt", "/api/lgn"}},
        {"user-1", "login+token/1", {"/api/lgn"}},
    };
    // The server's list grows over the cases, so this marks where the current case's requests
    // begin: 0 for the first case, 2 for the second.
    std::size_t seen = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.userId + "/" + c.loginToken);
        const auto account = Await(VantorClient::Setup(Config(), c.userId, c.loginToken));
        EXPECT_EQ(account.UserId(), "user-1");
        EXPECT_EQ(account.LoginToken(), "login+token/1");
        const auto requests = server.Requests();
        std::vector<std::string> paths;
        for (auto i = seen; i < requests.size(); ++i)
        {
            paths.push_back(requests[i].path);
        }
        seen = requests.size();
        EXPECT_EQ(paths, c.paths);
        // The registration is the last request but one only if this case registered; in the last
        // case that place holds the previous case's login.
        if (c.paths.size() == 2)
        {
            ExpectForm(requests[requests.size() - 2],
                       {Plain("Content-Type", "application/json"), Encrypted("rpt", "2")}, ServerKey);
        }
        // Even the "user-9" case must log in as "user-1". The login token holds "+" and "/", and a
        // bare "+" in a form body would be read as a space.
        ExpectForm(requests.back(),
                   {Plain("Content-Type", "application/json"), Encrypted("td", "user-1"),
                    Escaped("lgtn", "login+token/1")},
                   ServerKey);
    }
}

TEST_F(AccountOperationsTest, FetchSendsTheTokenPlainAndDecodesTheProfile)
{
    SetUpClient();
    OnPath("/api/gtu", [](const ReceivedRequest&) { return Json(Profile("user-1,120", "token-9")); });

    const auto profile = Await(VantorClient::FetchUserInformation(FetchUserInformationRequest(7)));

    // The access token is sent as it is, while the user id beside it is encrypted.
    ExpectForm(Requests().at(0),
               {Plain("Content-Type", "application/json"), Plain("tn", "token-1"), Encrypted("td", "user-1"),
                Plain("sgi", "7")},
               ServerKey);
    EXPECT_EQ(profile.UserId(), "user-1");
    EXPECT_EQ(profile.PaidCurrencyAmount(), 120);
    EXPECT_EQ(profile.FreeCurrencyAmount(), 35);
    EXPECT_EQ(profile.Token(), "token-9");
    EXPECT_EQ(profile.DisplayableUserId(), "U-77");
    EXPECT_EQ(profile.Nickname(), "ニック");
    EXPECT_EQ(profile.LastLoginAt(), "2024-05-01 10:00:00");
    EXPECT_EQ(profile.GameStartAt(), "2023-01-01 09:00:00");

    // The answer's token is the one the next call sends.
    Await(VantorClient::FetchUserInformation(FetchUserInformationRequest(0)));
    EXPECT_EQ(Field(Requests().at(1), "tn"), "token-9");
}

TEST_F(AccountOperationsTest, UpdateSendsTheNicknameEncryptedAndToleratesMissingTextMembers)
{
    SetUpClient();
    OnPath("/api/stu",
           [](const ReceivedRequest&)
           {
               // Only text members are removed, and they come back as empty strings. A missing
               // number makes the answer unreadable instead, as the "missing number" case further
               // down shows.
               auto answer = Profile("250", "token-2");
               answer.erase("_usid");
               answer.erase("_gst");
               return Json(answer);
           });

    const auto profile =
        Await(VantorClient::UpdateUserInformation(UpdateUserInformationRequest("new name & co")));

    ExpectForm(Requests().at(0),
               {Plain("Content-Type", "application/json"), Plain("tn", "token-1"), Encrypted("td", "user-1"),
                Encrypted("ncn", "new name & co")},
               ServerKey);
    EXPECT_EQ(profile.PaidCurrencyAmount(), 250); // no comma: the whole text
    EXPECT_EQ(profile.DisplayableUserId(), "");
    EXPECT_EQ(profile.GameStartAt(), "");
}

TEST_F(AccountOperationsTest, UnreadableAnswersFailWithoutTouchingTheCaches)
{
    SetUpClient();
    // Each answer has one defect and otherwise carries the readable token "token-x". If the client
    // stored the token before the whole answer was decoded, a later request would send it.
    const std::pair<const char*, nlohmann::json> answers[] = {
        {"missing number",
         []
         {
             auto a = Profile("1", "token-x");
             a.erase("_cn");
             return a;
         }()},
        {"not a number", Profile("user-1,lots", "token-x")},
        {"not Base64",
         []
         {
             auto a = Profile("1", "token-x");
             a["_tn"] = "%%%";
             return a;
         }()},
        {"shorter than the IV",
         []
         {
             auto a = Profile("1", "token-x");
             // "YWJj" is valid Base64 but holds just the three bytes "abc".
             a["_td"] = "YWJj";
             return a;
         }()},
        {"decrypts to bytes that are not UTF-8",
         []
         {
             auto a = Profile("1", "token-x");
             // 0xC3 opens a two-byte sequence that 0x28 cannot continue, and 0xFF does not occur
             // in UTF-8 at all.
             a["_ncn"] = Enc("\xc3\x28 \xff");
             return a;
         }()},
        {"overlong UTF-8 form",
         []
         {
             auto a = Profile("1", "token-x");
             // 0xC0 0xAF spells "/" in two bytes where UTF-8 allows only the one-byte form, so a
             // lenient decoder would accept it.
             a["_lgt"] = Enc("\xc0\xaf");
             return a;
         }()},
    };
    for (const auto& [name, answer] : answers)
    {
        OnPath("/api/gtu", [answer](const ReceivedRequest&) { return Json(answer); });
        EXPECT_ANY_THROW(Await(VantorClient::FetchUserInformation(FetchUserInformationRequest(0)))) << name;
    }
    // A body that is not JSON must give this exact exception type; the defects above may throw any
    // type.
    OnPath("/api/gtu", [](const ReceivedRequest&) { return ScriptedAnswer{200, "not json"}; });
    EXPECT_THROW(Await(VantorClient::FetchUserInformation(FetchUserInformationRequest(0))),
                 ResponseParseException);

    // One attempt each (nothing retried), all with the token of the setup.
    const auto requests = Requests();
    // Six broken profiles and one body that is not JSON make seven; a single retry would raise the
    // count.
    ASSERT_EQ(requests.size(), 7u);
    for (const auto& request : requests)
    {
        EXPECT_EQ(Field(request, "tn"), "token-1");
    }
}

TEST_F(AccountOperationsTest, AnswersWithoutAUserIdAreUnreadableAndNeverReplaceTheKeptAccount)
{
    SetUpClient("user-1", "login+token/1");
    // The token and both balances are present, which leaves the empty user id as the reason to
    // fail.
    const nlohmann::json emptyUserId{
        {"_td", ""}, {"_tn", Enc("token-x")}, {"_cn", Enc("1")}, {"_fcn", Enc("2")}};
    // Registration stays last because the closing check counts back from the end of the request
    // list.
    const std::pair<std::string, std::function<void()>> operations[] = {
        {"/api/lgn", [this] { Await(VantorClient::Login()); }},
        {"/api/gtu", [this] { Await(VantorClient::FetchUserInformation(FetchUserInformationRequest(0))); }},
        {"/api/sp", [this]
         { Await(VantorClient::TrackConsumeCurrency(TrackConsumeCurrencyRequest(1, 0, "shop", 0, {}))); }},
        {"/api/mmg", [this] { Await(VantorClient::DoDataMigration(DoDataMigrationRequest("MIG", "SUB"))); }},
        {"/api/rgt", [this] { Await(VantorClient::RegisterUser()); }},
    };
    for (const auto& answer : {nlohmann::json::object(), emptyUserId})
    {
        for (const auto& [path, run] : operations)
        {
            OnPath(path, [answer](const ReceivedRequest&) { return Json(answer); });
            const auto before = Requests().size();
            if (answer.empty())
            {
                // A number member may be missed first; either way the answer is unreadable.
                EXPECT_ANY_THROW(run()) << path;
            }
            else
            {
                EXPECT_THROW(run(), ResponseParseException) << path;
            }
            // An operation with a request id tries again (the server may have applied it); the
            // others give up at once.
            const bool identified = path == "/api/sp" || path == "/api/mmg";
            // Four is the first attempt plus three retries.
            EXPECT_EQ(Requests().size(), before + (identified ? 4 : 1)) << path;
            // Login and registration matter most here, since on success they set the account
            // themselves.
            EXPECT_EQ(VantorClient::Account().UserId(), "user-1") << path;
            EXPECT_EQ(VantorClient::Account().LoginToken(), "login+token/1") << path;
        }
    }
    // The access token of the setup is still the one sent.
    EXPECT_EQ(Field(Requests().at(Requests().size() - 2), "tn"), "token-1");
}
