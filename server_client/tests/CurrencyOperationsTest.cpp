/*
 * Checks purchase validation, spending, granting and receiving of currency: the form each call
 * sends and the balances read from the answer. Balance scripts the answers, Identity lists the
 * fields the spend, grant and receive requests begin with, and With appends those of the single
 * call. SetUpClient leaves the client with a login token such as "token-1"; after the first good
 * answer it sends "token-next". Expected lists are compared as exact JSON text, so the order of
 * members counts.
 */
#include "server_client/VantorClient.h"

#include "support/FormExpectation.h"
#include "support/VantorClientFixture.h"

#include "server_client/Domain/ResponseParseException.h"

using namespace ZQ::Vantor;
using namespace ZQ::Vantor::Domain;

namespace
{
using CurrencyOperationsTest = VantorClientFixture;

// The amounts travel behind the user id, as in "user-1,500". The token is fixed, so a request that
// follows one of these answers must send "token-next".
nlohmann::json Balance(int paid, int free)
{
    return {{"_td", VantorClientFixture::Enc("user-1")},
            {"_cn", VantorClientFixture::Enc("user-1," + std::to_string(paid))},
            {"_fcn", VantorClientFixture::Enc("user-1," + std::to_string(free))},
            {"_tn", VantorClientFixture::Enc("token-next")}};
}

// Fits only the first request after a setup, while the token is still "token-1". The order
// matters: a later test replaces the token by its index, 2.
std::vector<ExpectedField> Identity()
{
    return {Plain("Content-Type", "application/json"), Encrypted("td", "user-1"), Plain("tn", "token-1")};
}

std::vector<ExpectedField> With(std::vector<ExpectedField> fields, const std::vector<ExpectedField>& more)
{
    // The first list is a copy, so the caller's own list stays as it was.
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
}

// The engine's receipt document around a store payload.
std::string Receipt(const nlohmann::json& payload)
{
    // The payload is always a string in the finished document. An object is written out as JSON
    // text first, so a reader has to parse twice; a text such as "MIIT+apple/receipt==" is put in
    // unchanged.
    return nlohmann::json{{"Store", "Test"},
                          {"Payload", payload.is_string() ? payload : nlohmann::json(payload.dump())}}
        .dump();
}
} // namespace

TEST_F(CurrencyOperationsTest, PurchaseValidationDecodesTheReceiptByTheBuildsPlatform)
{
    const auto google = Receipt(nlohmann::json{{"json", R"({"orderId":"GPA.1"})"}, {"signature", "c2ln+/="}});
    // A payload without a signature is still accepted and leads to an empty "gsig".
    const auto unsigned_ = Receipt(nlohmann::json{{"json", "{}"}});
    // The platform alone decides how the receipt is read: 2 splits the payload into "json" and
    // "signature", 1 sends the payload whole, and 3 sends both fields empty. The flag picks only
    // which call is made, and with it whether a transaction id is sent.
    const struct
    {
        int platform;
        bool apple;
        std::string receipt;
        std::string rcpt;
        std::string gsig;
    } cases[] = {
        // The Apple call on a Google build still sends platform 2 and a Google receipt.
        {2, true, google, R"({"orderId":"GPA.1"})", "c2ln+/="},
        {2, false, google, R"({"orderId":"GPA.1"})", "c2ln+/="},
        {2, false, unsigned_, "{}", ""},
        {1, true, Receipt("MIIT+apple/receipt=="), "MIIT+apple/receipt==", ""},
        {3, true, google, "", ""},
    };
    // The purchase time is plain text, unlike the encrypted balances.
    OnPath("/api/vd",
           [](const ReceivedRequest&)
           {
               auto answer = Balance(500, 20);
               answer["_pct"] = "1700000000123";
               return Json(answer);
           });
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.platform);
        const VantorClientConfig config(3, 1000, server.BaseUrl(), NetworkTimeout, Config().Logger(), 16,
                                        ServerKey, c.platform);
        // Each case sets the client up anew with its own platform, after which Requests() starts
        // again at 0.
        SetUpClient("user-1", "login+token/1", &config);
        const auto answer = c.apple
                                ? Await(VantorClient::ValidatePaidCurrencyForApple(
                                      ValidatePaidCurrencyForAppleRequest("120", "JPY", "T-1", c.receipt)))
                                : Await(VantorClient::ValidatePaidCurrencyForGoogle(
                                      ValidatePaidCurrencyForGoogleRequest("120", "JPY", c.receipt)));
        // The token handed out at login carries the number of logins so far, which grows with each
        // case.
        const auto token = "token-" + std::to_string(logins.load());
        ExpectForm(Requests().at(0),
                   {Plain("Content-Type", "application/json"), Encrypted("td", "user-1"), Plain("tn", token),
                    Plain("plId", std::to_string(c.platform)), Encrypted("prc", "120"),
                    Encrypted("lce", "JPY"), Plain("tr", c.apple ? "T-1" : ""), Plain("rcpt", c.rcpt),
                    Plain("gsig", c.gsig), RequestIdField()},
                   ServerKey);
        EXPECT_EQ(answer.PaidCurrencyAmount(), 500);
        EXPECT_EQ(answer.FreeCurrencyAmount(), 20);
        EXPECT_EQ(answer.Token(), "token-next");
        // This value does not fit in 32 bits, so it also shows that the number is not cut.
        EXPECT_EQ(answer.PurchasedAt(), 1700000000123);
    }
}

TEST_F(CurrencyOperationsTest, PurchaseValidationFailsOnUnreadableReceiptsAndAnswers)
{
    SetUpClient();
    // One receipt is not JSON, one has a payload that is not JSON, and one has no payload. The
    // three must end in the same parse error.
    for (const std::string& receipt :
         std::vector<std::string>{"not json", Receipt("not json either"), R"({"Store":"x"})"})
    {
        EXPECT_THROW(Await(VantorClient::ValidatePaidCurrencyForGoogle(
                         ValidatePaidCurrencyForGoogleRequest("1", "JPY", receipt))),
                     nlohmann::json::parse_error)
            << receipt;
    }
    // The receipt is decoded before anything is sent, so a bad one never reaches the server.
    EXPECT_TRUE(Requests().empty());

    OnPath("/api/vd", [](const ReceivedRequest&) { return Json(Balance(1, 1)); }); // no "_pct"
    // The receipt is readable this time, so the request goes out and the failure comes from the
    // answer.
    EXPECT_THROW(Await(VantorClient::ValidatePaidCurrencyForGoogle(ValidatePaidCurrencyForGoogleRequest(
                     "1", "JPY", Receipt(nlohmann::json{{"json", "{}"}})))),
                 ResponseParseException);
}

TEST_F(CurrencyOperationsTest, SpendCarriesTheUserIdInTheAmountsAndTheObjectList)
{
    SetUpClient();
    OnPath("/api/sp", [](const ReceivedRequest&) { return Json(Balance(90, 15)); });

    // The second object's id contains a quote, which must arrive escaped inside the JSON list.
    const auto answer = Await(VantorClient::TrackConsumeCurrency(
        TrackConsumeCurrencyRequest(10, 5, "route-1", 2, {{"item-1", 3}, {"it\"em", 1}})));
    Await(VantorClient::TrackConsumeCurrency(TrackConsumeCurrencyRequest(0, 1, "", 0, {})));

    // Both amounts carry the user id in front, as in "user-1,10", while the count "am" is
    // encrypted without it. In the list "itd" stands before "am", an order that a sorting JSON
    // writer would turn round.
    ExpectForm(
        Requests().at(0),
        With(Identity(), {Encrypted("psp", "user-1,10"), Encrypted("fsp", "user-1,5"),
                          Encrypted("otd", "route-1"), Encrypted("am", "2"),
                          Encrypted("odl", R"({"data":[{"itd":"item-1","am":3},{"itd":"it\"em","am":1}]})"),
                          RequestIdField()}),
        ServerKey);
    EXPECT_EQ(answer.UserId(), "user-1");
    EXPECT_EQ(answer.PaidCurrencyAmount(), 90);
    EXPECT_EQ(answer.FreeCurrencyAmount(), 15);
    EXPECT_EQ(answer.Token(), "token-next");
    // No objects: the list field travels empty.
    const auto second = Requests().at(1);
    EXPECT_EQ(Field(second, "odl"), "");
    // An empty id is sent as an empty field, not as the encryption of an empty text.
    EXPECT_EQ(Field(second, "otd"), "");
    EXPECT_EQ(Field(second, "tn"), "token-next");
}

TEST_F(CurrencyOperationsTest, GrantAndReceiptListsAreCompactJsonInOrder)
{
    SetUpClient();
    OnPath("/api/afc", [](const ReceivedRequest&) { return Json(Balance(0, 40)); });
    OnPath("/api/rvfc", [](const ReceivedRequest&) { return Json(Balance(0, 45)); });

    // A negative amount and an empty "itd" must go through unchanged; the client neither refuses
    // nor drops such an entry.
    EXPECT_EQ(Await(VantorClient::TrackGetFreeCurrency(
                        TrackGetFreeCurrencyRequest({{"g1", 10, "stage-3"}, {"g2", -1, ""}})))
                  .FreeCurrencyAmount(),
              40);
    EXPECT_EQ(
        Await(VantorClient::ReceiveFreeCurrency(ReceiveFreeCurrencyRequest({"a", "b"}))).FreeCurrencyAmount(),
        45);
    Await(VantorClient::ReceiveFreeCurrency(ReceiveFreeCurrencyRequest({})));

    const auto requests = Requests();
    ExpectForm(
        requests.at(0),
        With(Identity(),
             {Encrypted("afdl",
                        R"({"data":[{"atd":"g1","am":10,"itd":"stage-3"},{"atd":"g2","am":-1,"itd":""}]})"),
              RequestIdField()}),
        ServerKey);
    auto identity = Identity();
    // The grant's answer has replaced the token, so the second request needs the new one at the
    // place where Identity puts "tn".
    identity[2].value = "token-next";
    ExpectForm(requests.at(1),
               With(identity, {Encrypted("rvdl", R"({"data":[{"atd":"a"},{"atd":"b"}]})"), RequestIdField()}),
               ServerKey);
    // With no ids the field is empty, not an encrypted list with no entries.
    EXPECT_EQ(Field(requests.at(2), "rvdl"), "");
}
