/*
 * Drives the migration and action log calls of VantorClient against scripted answers and compares
 * the posted forms and the parsed results. The token in one answer becomes the tn of the next
 * request, so the order of the calls decides the values expected in each form. Many encrypted
 * values also carry a prefix and a comma before the real content, on the way out as well as back.
 * The last test covers the mapping from log types to their ids.
 */
#include "server_client/VantorClient.h"

#include "support/FormExpectation.h"
#include "support/VantorClientFixture.h"

#include "server_client/Domain/ResponseParseException.h"

#include "server_client/Domain/ActionLog/ActionLogType.h"

using namespace ZQ::Vantor;
using namespace ZQ::Vantor::Domain;

namespace
{
using MigrationOperationsTest = VantorClientFixture;

// Builds the encrypted user id and token that the scripted answers here start from; a test then
// adds the fields of its own operation. The token given is the one the client must send next.
nlohmann::json Identity(std::string_view userId, std::string_view token)
{
    return {{"_td", VantorClientFixture::Enc(userId)}, {"_tn", VantorClientFixture::Enc(token)}};
}
} // namespace

TEST_F(MigrationOperationsTest, IssueLookUpAndRedeemSendTheTokenAsPrefix)
{
    SetUpClient();
    OnPath("/api/mrg",
           [](const ReceivedRequest&)
           {
               auto answer = Identity("user-1", "token-a");
               // The prefix is token-1, which the request was sent with, not the token-a that this
               // same answer hands out.
               answer["_rd"] = Enc("token-1,MIG-1");
               return Json(answer);
           });
    OnPath("/api/mad",
           [](const ReceivedRequest&)
           {
               auto answer = Identity("user-1", "token-b");
               // The prefix itself contains a comma, yet the id read back is MIG-1, so the text
               // after the last comma counts. The prefix is no current token either, and the value
               // is still accepted.
               answer["_rd"] = Enc("a,b,MIG-1");
               answer["_mtd"] = Enc("x,SUB-1");
               answer["_mpt"] = Enc("token-a,2");
               answer["_mgc"] = Enc("token-a,3");
               return Json(answer);
           });
    OnPath("/api/mmg", [](const ReceivedRequest&) { return Json(Identity("user-2", "token-m")); });
    // An empty object makes the fetch throw. That is expected, because only the request it sent is
    // examined, as requests.at(3).
    OnPath("/api/gtu", [](const ReceivedRequest&) { return ScriptedAnswer{200, "{}"}; });

    EXPECT_EQ(Await(VantorClient::PutMigrateData()).MigrationId(), "MIG-1");
    const auto found = Await(VantorClient::FetchMigrateData(FetchMigrateDataRequest("MIG,1")));
    const auto migrated = Await(VantorClient::DoDataMigration(DoDataMigrationRequest("MIG-1", "SUB-1")));
    EXPECT_ANY_THROW(Await(VantorClient::FetchUserInformation(FetchUserInformationRequest(0))));

    const auto requests = Requests();
    // Issuing and redeeming carry a request id, while the look-up between them, which changes
    // nothing, is expected without one. The token prefix follows the tn of the same form: token-1,
    // then token-a, then token-b.
    ExpectForm(requests.at(0),
               {Plain("Content-Type", "application/json"), Plain("tn", "token-1"), Encrypted("td", "user-1"),
                Encrypted("mpt", "token-1,2"), RequestIdField()},
               ServerKey);
    // A migration id with a comma is sent whole behind the prefix.
    ExpectForm(requests.at(1),
               {Plain("Content-Type", "application/json"), Encrypted("td", "user-1"), Plain("tn", "token-a"),
                Encrypted("rd", "token-a,MIG,1")},
               ServerKey);
    ExpectForm(requests.at(2),
               {Plain("Content-Type", "application/json"), Encrypted("td", "user-1"), Plain("tn", "token-b"),
                Encrypted("rd", "token-b,MIG-1"), Encrypted("miu", "token-b,SUB-1"), RequestIdField()},
               ServerKey);
    EXPECT_EQ(found.MigrationId(), "MIG-1");
    EXPECT_EQ(found.MigrationUserSubId(), "SUB-1");
    EXPECT_EQ(found.MigrationPlatformId(), "2");
    EXPECT_EQ(found.MigrationCount(), 3);
    EXPECT_EQ(found.Token(), "token-b");
    EXPECT_EQ(migrated.UserId(), "user-2");
    // Every later call speaks for the migrated account.
    EXPECT_EQ(Dec(Field(requests.at(3), "td")), "user-2");
    EXPECT_EQ(Field(requests.at(3), "tn"), "token-m");
}

// The answer holds only the identity fields, so the call must end in a parse error instead of
// returning a result with defaults.
TEST_F(MigrationOperationsTest, LookUpWithoutAMigrationCountFails)
{
    SetUpClient();
    OnPath("/api/mad", [](const ReceivedRequest&) { return Json(Identity("user-1", "token-b")); });
    EXPECT_THROW(Await(VantorClient::FetchMigrateData(FetchMigrateDataRequest("MIG-1"))),
                 ResponseParseException);
}

TEST_F(MigrationOperationsTest, ActionLogSendsTheTypeAndParameterListAndReadsTheProfile)
{
    SetUpClient();
    OnPath("/api/act",
           [](const ReceivedRequest&)
           {
               auto answer = Identity("user-1", "token-l");
               answer["_cn"] = Enc("user-1,7");
               answer["_fcn"] = Enc("user-1,8");
               // This id goes over the wire as plain text, unlike the fields around it.
               answer["_usid"] = "U-1";
               answer["_ncn"] = Enc("nick");
               answer["_lgt"] = Enc("2024-06-01");
               return Json(answer);
           });

    const auto answer = Await(VantorClient::TrackActionLog(
        TrackActionLogRequest(ToLogTypeId(ActionLogType::StageClear), {"3", "abc"})));
    Await(VantorClient::TrackActionLog(TrackActionLogRequest("use_heart", {})));

    const auto requests = Requests();
    // The parameters are wrapped as a JSON object with a data list and then encrypted as one text.
    ExpectForm(requests.at(0),
               {Plain("Content-Type", "application/json"), Plain("tn", "token-1"), Encrypted("td", "user-1"),
                Encrypted("actp", "stage_clear"), Encrypted("prms", R"({"data":["3","abc"]})"),
                RequestIdField()},
               ServerKey);
    // An empty parameter list gives an empty field, not an encrypted empty list. The raw field is
    // compared here, without decrypting.
    EXPECT_EQ(Field(requests.at(1), "prms"), "");
    EXPECT_EQ(answer.PaidCurrencyAmount(), 7);
    EXPECT_EQ(answer.FreeCurrencyAmount(), 8);
    EXPECT_EQ(answer.DisplayableUserId(), "U-1");
    EXPECT_EQ(answer.Nickname(), "nick");
    EXPECT_EQ(answer.LastLoginAt(), "2024-06-01");
    EXPECT_EQ(answer.Token(), "token-l");
}

TEST(ActionLogTypeTest, TypeIdsAreSnakeCaseNamesAndAreLogged)
{
    // Must exist before the first conversion, or the message checked at the end would not be
    // captured.
    Engine::ScopedTestLog log;
    const std::pair<ActionLogType, const char*> cases[] = {
        {ActionLogType::StageClear, "stage_clear"},
        {ActionLogType::AddInfiniteHeart, "add_infinite_heart"},
        {ActionLogType::GrantChancePoint, "grant_chance_point"},
        {ActionLogType::ReceiveMissionReward, "receive_mission_reward"},
    };
    for (const auto& [type, id] : cases)
    {
        EXPECT_EQ(ToLogTypeId(type), id);
    }
    EXPECT_EQ(log->Messages().front(), "logTypeString = stage_clear");
}
