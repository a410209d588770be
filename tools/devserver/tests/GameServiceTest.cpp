#include "tools/devserver/GameService.h"

#include "tools/devserver/tests/support/StateQuery.h"
#include "tools/devserver/tests/support/TempFolder.h"
#include "tools/devserver/tests/support/WireProtocol.h"

#include <gtest/gtest.h>

using namespace Tessel::DevServer;
using ZQ::Vantor::Infrastructure::StringDictionary;
using Answer = nlohmann::ordered_json;

namespace
{
constexpr std::int64_t NewYear2026 = 1767225600; // 2026-01-01T00:00:00Z

struct Account
{
    std::string userId;
    std::string loginToken;
    std::string token;
};

// A service over a state file in a temporary folder, with a clock the test moves.
class GameServiceTest : public ::testing::Test
{
protected:
    TempFolder folder;
    std::filesystem::path stateFile = folder.path / "state.db";
    StateStore store{stateFile};
    std::int64_t now = NewYear2026;
    GameService service{store, Catalog::Default(), Settings()};
    WireProtocol wire;

    ServiceSettings Settings()
    {
        ServiceSettings settings;
        settings.serverKey = WireProtocol::ServerKey;
        settings.tokenLifetimeSeconds = 600;
        settings.clock = [this] { return now; };
        return settings;
    }

    Answer Call(std::string_view path, StringDictionary form, bool expireToken = false)
    {
        auto answer = service.Handle(path, form, expireToken);
        EXPECT_TRUE(answer.has_value()) << path;
        return answer.value_or(Answer::object());
    }

    // A call of an account: td and tn first, then the given fields. A successful answer
    // renews the account's token.
    Answer Signed(std::string_view path, Account& account, StringDictionary fields = {},
                  bool expireToken = false)
    {
        StringDictionary form{{"Content-Type", "application/json"},
                              {"td", wire.Encrypt(account.userId)},
                              {"tn", account.token}};
        for (auto& [name, value] : fields)
        {
            form[name] = value;
        }
        auto answer = Call(path, form, expireToken);
        if (WireProtocol::ErrorCode(answer) == 0)
        {
            account.token = wire.Decrypted(answer, "_tn");
        }
        return answer;
    }

    Answer Login(Account& account)
    {
        auto answer = Call("/api/lgn", {{"td", wire.Encrypt(account.userId)}, {"lgtn", account.loginToken}});
        if (WireProtocol::ErrorCode(answer) == 0)
        {
            account.token = wire.Decrypted(answer, "_tn");
        }
        return answer;
    }

    Account NewAccount()
    {
        auto answer = Call("/api/rgt", {{"Content-Type", "application/json"}, {"rpt", wire.Encrypt("2")}});
        Account account{wire.Decrypted(answer, "_td"), wire.Decrypted(answer, "_lgtn"), ""};
        EXPECT_EQ(WireProtocol::ErrorCode(Login(account)), 0);
        return account;
    }

    // Paid and free balance as the profile answer shows them.
    std::pair<std::string, std::string> Balances(Account& account)
    {
        auto answer = Signed("/api/gtu", account, {{"sgi", "0"}});
        return {wire.LastItem(answer, "_cn"), wire.LastItem(answer, "_fcn")};
    }

    Answer Purchase(Account& account, const std::string& receipt, std::string platform = "2",
                    std::string tr = "")
    {
        return Signed("/api/vd", account,
                      {{"plId", platform},
                       {"prc", wire.Encrypt("120")},
                       {"lce", wire.Encrypt("JPY")},
                       {"tr", tr},
                       {"rcpt", receipt},
                       {"gsig", "sig"}});
    }

    Answer Spend(Account& account, int paid, int free, const std::string& prefix = "")
    {
        const auto& owner = prefix.empty() ? account.userId : prefix;
        return Signed("/api/sp", account,
                      {{"psp", wire.Encrypt(owner + "," + std::to_string(paid))},
                       {"fsp", wire.Encrypt(owner + "," + std::to_string(free))},
                       {"otd", wire.Encrypt("shop")},
                       {"am", wire.Encrypt("1")},
                       {"odl", wire.Encrypt(R"({"data":[{"itd":"heart","am":1}]})")}});
    }

    Answer Grant(Account& account, const std::string& list)
    {
        return Signed("/api/afc", account, {{"afdl", wire.Encrypt(list)}});
    }
};

std::string Receipt(const std::string& productId, const std::string& transactionId)
{
    return nlohmann::json{{"productId", productId}, {"transactionId", transactionId}}.dump();
}
} // namespace

TEST_F(GameServiceTest, RegistrationLoginAndProfileRoundTrip)
{
    auto account = NewAccount();
    EXPECT_EQ(account.userId.size(), 32u);
    EXPECT_EQ(account.token.size(), 64u);

    now += 30;
    auto fetched = Signed("/api/gtu", account, {{"sgi", "7"}});
    ASSERT_EQ(WireProtocol::ErrorCode(fetched), 0) << fetched.dump();
    EXPECT_EQ(wire.Decrypted(fetched, "_td"), account.userId);
    EXPECT_EQ(wire.LastItem(fetched, "_cn"), "0");
    EXPECT_EQ(wire.LastItem(fetched, "_fcn"), "0");
    EXPECT_EQ(fetched.value("_usid", "").size(), 10u);
    EXPECT_EQ(wire.Decrypted(fetched, "_ncn"), "");
    EXPECT_EQ(wire.Decrypted(fetched, "_gst"), "2026-01-01T00:00:00Z");
    EXPECT_EQ(wire.Decrypted(fetched, "_lgt"), "2026-01-01T00:00:00Z");

    auto updated = Signed("/api/stu", account, {{"ncn", wire.Encrypt("Mélie, the 2nd")}});
    EXPECT_EQ(wire.Decrypted(updated, "_ncn"), "Mélie, the 2nd");
    EXPECT_EQ(updated.value("_usid", ""), fetched.value("_usid", ""));
    EXPECT_EQ(wire.Decrypted(Signed("/api/gtu", account, {{"sgi", "0"}}), "_ncn"), "Mélie, the 2nd");

    // The state file holds no usable token.
    auto rows = QueryState(stateFile, "SELECT * FROM users");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].find(account.loginToken), std::string::npos) << rows[0];
    EXPECT_EQ(rows[0].find(account.token), std::string::npos) << rows[0];
}

TEST_F(GameServiceTest, LoginNeedsTheAccountsLoginToken)
{
    auto account = NewAccount();
    auto other = NewAccount();
    const std::pair<std::string, std::string> refused[] = {
        {account.userId, other.loginToken},
        {account.userId, ""},
        {"no-such-user", account.loginToken},
    };
    for (const auto& [userId, loginToken] : refused)
    {
        auto answer = Call("/api/lgn", {{"td", wire.Encrypt(userId)}, {"lgtn", loginToken}});
        EXPECT_EQ(WireProtocol::ErrorCode(answer), 5004) << userId << " " << loginToken;
        EXPECT_FALSE(answer.contains("_tn"));
    }
    EXPECT_EQ(WireProtocol::ErrorCode(Login(account)), 0);
}

TEST_F(GameServiceTest, EveryAnswerRenewsTheTokenAndStaleTokensAreRefused)
{
    auto account = NewAccount();
    auto first = account.token;
    Balances(account);
    ASSERT_NE(account.token, first);

    Account stale = account;
    stale.token = first;
    EXPECT_EQ(WireProtocol::ErrorCode(Signed("/api/gtu", stale, {{"sgi", "0"}})), 5003);
    Account blank = account;
    blank.token = "";
    EXPECT_EQ(WireProtocol::ErrorCode(Signed("/api/gtu", blank, {{"sgi", "0"}})), 5003);

    // A refused call leaves the current token valid.
    EXPECT_EQ(WireProtocol::ErrorCode(Spend(account, 1, 0)), 5022);
    EXPECT_EQ(WireProtocol::ErrorCode(Signed("/api/gtu", account, {{"sgi", "0"}})), 0);

    now += 599;
    EXPECT_EQ(WireProtocol::ErrorCode(Signed("/api/gtu", account, {{"sgi", "0"}})), 0);
    now += 600;
    EXPECT_EQ(WireProtocol::ErrorCode(Signed("/api/gtu", account, {{"sgi", "0"}})), 5003);
    Login(account);
    EXPECT_EQ(WireProtocol::ErrorCode(Signed("/api/gtu", account, {{"sgi", "0"}})), 0);
}

TEST_F(GameServiceTest, ForcedTokenExpiryRefusesTheCallBeforeItRuns)
{
    auto account = NewAccount();
    Grant(account, R"({"data":[{"atd":"g1","am":10,"itd":"stage"}]})");

    auto token = account.token;
    auto answer = Signed("/api/sp", account, {}, true);
    EXPECT_EQ(WireProtocol::ErrorCode(answer), 5003);
    EXPECT_EQ(account.token, token);
    // The token itself is gone, not just this one call refused.
    EXPECT_EQ(WireProtocol::ErrorCode(Signed("/api/gtu", account, {{"sgi", "0"}})), 5003);

    // Registration and login carry no access token and are not affected.
    EXPECT_EQ(WireProtocol::ErrorCode(Call(
                  "/api/lgn", {{"td", wire.Encrypt(account.userId)}, {"lgtn", account.loginToken}}, true)),
              0);
    Login(account);
    EXPECT_EQ(Balances(account), std::make_pair(std::string("0"), std::string("10")));
}

TEST_F(GameServiceTest, PurchasesCreditTheProductOnceAndRefuseBadReceipts)
{
    auto account = NewAccount();
    now += 5;
    auto bought = Purchase(account, Receipt("gem_550", "T-1"));
    ASSERT_EQ(WireProtocol::ErrorCode(bought), 0) << bought.dump();
    EXPECT_EQ(wire.LastItem(bought, "_cn"), "550");
    EXPECT_EQ(bought.value("_pct", ""), std::to_string(NewYear2026 + 5));
    EXPECT_EQ(WireProtocol::ErrorCode(Purchase(account, Receipt("gem_100", "T-2"), "1", "T-2")), 0);

    struct Case
    {
        const char* what;
        std::string receipt;
        std::string platform;
        std::string tr;
        int code;
    };
    const Case refused[] = {
        {"repeated transaction", Receipt("gem_100", "T-1"), "2", "", 5024},
        {"repeated on the other platform", Receipt("gem_100", "T-2"), "2", "", 5024},
        {"unknown product", Receipt("gem_999", "T-3"), "2", "", 5021},
        {"not JSON", "Payload", "2", "", 5021},
        {"no transaction id", R"({"productId":"gem_100"})", "2", "", 5021},
        {"tr names another transaction", Receipt("gem_100", "T-4"), "1", "T-5", 5021},
        {"unknown platform", Receipt("gem_100", "T-6"), "3", "", 5021},
    };
    for (const auto& c : refused)
    {
        EXPECT_EQ(WireProtocol::ErrorCode(Purchase(account, c.receipt, c.platform, c.tr)), c.code) << c.what;
    }
    EXPECT_EQ(Balances(account).first, "650");
    EXPECT_EQ(QueryState(stateFile,
                         "SELECT transaction_id, product_id, price, currency_unit, amount FROM purchases "
                         "ORDER BY transaction_id"),
              (std::vector<std::string>{"T-1|gem_550|120|JPY|550", "T-2|gem_100|120|JPY|100"}));
}

TEST_F(GameServiceTest, SpendsNeedTheBalanceAndTheUserIdPrefix)
{
    auto account = NewAccount();
    Purchase(account, Receipt("gem_100", "T-1"));
    Grant(account, R"({"data":[{"atd":"g1","am":20,"itd":"stage"}]})");

    struct Case
    {
        int paid;
        int free;
        int code;
    };
    const Case cases[] = {{101, 0, 5022}, {0, 21, 5022}, {-1, 0, 5022},
                          {0, -5, 5022},  {60, 5, 0},    {40, 15, 0}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(WireProtocol::ErrorCode(Spend(account, c.paid, c.free)), c.code) << c.paid << "/" << c.free;
    }
    EXPECT_EQ(WireProtocol::ErrorCode(Spend(account, 1, 0)), 5022);
    EXPECT_EQ(Balances(account), std::make_pair(std::string("0"), std::string("0")));

    Grant(account, R"({"data":[{"atd":"g2","am":5,"itd":"stage"}]})");
    auto wrongPrefix = Spend(account, 0, 1, account.token);
    EXPECT_EQ(WireProtocol::ErrorCode(wrongPrefix), 5001) << wrongPrefix.dump();
    EXPECT_EQ(QueryState(stateFile, "SELECT paid, free, route_id, objects FROM spends ORDER BY id"),
              (std::vector<std::string>{"60|5|shop|{\"data\":[{\"itd\":\"heart\",\"am\":1}]}",
                                        "40|15|shop|{\"data\":[{\"itd\":\"heart\",\"am\":1}]}"}));
}

TEST_F(GameServiceTest, GrantsWithAUsedIdAreRefusedWholeWithTheDuplicates)
{
    auto account = NewAccount();
    auto granted = Grant(account, R"({"data":[{"atd":"g1","am":10,"itd":"stage"}]})");
    EXPECT_EQ(wire.LastItem(granted, "_fcn"), "10");
    auto firstGrantTime = std::to_string(now);

    now += 100;
    auto refused =
        Grant(account, R"({"data":[{"atd":"g2","am":5,"itd":"stage"},{"atd":"g1","am":3,"itd":"x"}]})");
    EXPECT_EQ(WireProtocol::ErrorCode(refused), 5023);
    EXPECT_EQ(nlohmann::json::parse(wire.Decrypted(refused, "_params")),
              nlohmann::json::parse(R"([{"atd":"g1","acdt":")" + firstGrantTime + R"("}])"));

    auto repeated =
        Grant(account, R"({"data":[{"atd":"g3","am":1,"itd":"a"},{"atd":"g3","am":1,"itd":"a"}]})");
    EXPECT_EQ(WireProtocol::ErrorCode(repeated), 5023);
    EXPECT_EQ(nlohmann::json::parse(wire.Decrypted(repeated, "_params")),
              nlohmann::json::parse(R"([{"atd":"g3","acdt":")" + std::to_string(now) + R"("}])"));

    // Nothing of the refused calls was applied: g2 and g3 are still new.
    auto later =
        Grant(account, R"({"data":[{"atd":"g2","am":5,"itd":"stage"},{"atd":"g3","am":1,"itd":"a"}]})");
    EXPECT_EQ(wire.LastItem(later, "_fcn"), "16");
    for (const char* broken :
         {R"({"data":[{"atd":"g9","am":0}]})", R"({"data":[{"am":4}]})", R"({"items":[]})"})
    {
        EXPECT_EQ(WireProtocol::ErrorCode(Grant(account, broken)), 5001) << broken;
    }
}

TEST_F(GameServiceTest, GiftsAreReceivedOnceFromTheCatalog)
{
    auto account = NewAccount();
    auto receive = [&](const std::string& list) {
        return Signed("/api/rvfc", account, {{"rvdl", wire.Encrypt(list)}});
    };
    auto received = receive(R"({"data":[{"atd":"welcome"},{"atd":"compensation"}]})");
    EXPECT_EQ(wire.LastItem(received, "_fcn"), "150");
    auto receivedAt = std::to_string(now);

    now += 10;
    auto again = receive(R"({"data":[{"atd":"compensation"}]})");
    EXPECT_EQ(WireProtocol::ErrorCode(again), 5025);
    EXPECT_EQ(nlohmann::json::parse(wire.Decrypted(again, "_params")),
              nlohmann::json::parse(R"([{"atd":"compensation","rvdt":")" + receivedAt + R"("}])"));
    EXPECT_EQ(WireProtocol::ErrorCode(receive(R"({"data":[{"atd":"no-such-gift"}]})")), 5001);
    EXPECT_EQ(wire.LastItem(receive(""), "_fcn"), "150");
}

TEST_F(GameServiceTest, MigrationMovesTheAccountToTheNewDevice)
{
    auto old = NewAccount();
    Purchase(old, Receipt("gem_100", "T-1"));
    auto usid = Signed("/api/gtu", old, {{"sgi", "0"}}).value("_usid", "");
    auto device = NewAccount();

    auto withToken = [&](const Account& account, const std::string& value)
    { return wire.Encrypt(account.token + "," + value); };
    auto put = [&] { return Signed("/api/mrg", old, {{"mpt", withToken(old, "2")}}); };
    auto fetch = [&](const std::string& id, Account& by) {
        return Signed("/api/mad", by, {{"rd", withToken(by, id)}});
    };
    auto redeem = [&](Account& account, const std::string& id, const std::string& subId) {
        return Signed("/api/mmg", account,
                      {{"rd", withToken(account, id)}, {"miu", withToken(account, subId)}});
    };

    auto replaced = wire.LastItem(put(), "_rd");
    auto migrationId = wire.LastItem(put(), "_rd");
    EXPECT_EQ(migrationId.size(), 12u);
    EXPECT_EQ(WireProtocol::ErrorCode(fetch(replaced, device)), 5031);
    auto fetched = fetch(migrationId, device);
    EXPECT_EQ(wire.LastItem(fetched, "_rd"), migrationId);
    EXPECT_EQ(wire.LastItem(fetched, "_mtd"), usid);
    EXPECT_EQ(wire.LastItem(fetched, "_mpt"), "2");
    EXPECT_EQ(wire.LastItem(fetched, "_mgc"), "0");

    EXPECT_EQ(WireProtocol::ErrorCode(redeem(device, "NOSUCHID", usid)), 5031);
    EXPECT_EQ(WireProtocol::ErrorCode(redeem(device, migrationId, "0000000000")), 5032);
    EXPECT_EQ(WireProtocol::ErrorCode(redeem(old, migrationId, usid)), 5033);

    auto moved = redeem(device, migrationId, usid);
    ASSERT_EQ(WireProtocol::ErrorCode(moved), 0) << moved.dump();
    EXPECT_EQ(wire.Decrypted(moved, "_td"), old.userId);
    // A redeemed migration is still found, counted as used, but cannot be redeemed again.
    auto another = NewAccount();
    auto used = fetch(migrationId, another);
    ASSERT_EQ(WireProtocol::ErrorCode(used), 0) << used.dump();
    EXPECT_EQ(wire.LastItem(used, "_mgc"), "1");
    EXPECT_EQ(WireProtocol::ErrorCode(redeem(another, migrationId, usid)), 5031);

    // The new device now is the account: its own login token logs into it, the old one no more.
    Account migrated{old.userId, device.loginToken, ""};
    EXPECT_EQ(WireProtocol::ErrorCode(Login(migrated)), 0);
    EXPECT_EQ(Balances(migrated).first, "100");
    EXPECT_EQ(WireProtocol::ErrorCode(Login(old)), 5004);
    EXPECT_EQ(WireProtocol::ErrorCode(Login(device)), 5004);
    auto next = Signed("/api/mrg", migrated, {{"mpt", withToken(migrated, "1")}});
    EXPECT_EQ(wire.LastItem(fetch(wire.LastItem(next, "_rd"), another), "_mgc"), "1");
}

TEST_F(GameServiceTest, ActionLogsAreStoredWithTheirParameters)
{
    auto account = NewAccount();
    auto logged =
        Signed("/api/act", account,
               {{"actp", wire.Encrypt("stage_clear")}, {"prms", wire.Encrypt(R"({"data":["3","abc"]})")}});
    ASSERT_EQ(WireProtocol::ErrorCode(logged), 0) << logged.dump();
    EXPECT_EQ(wire.Decrypted(logged, "_td"), account.userId);
    EXPECT_EQ(wire.Decrypted(logged, "_lgt"), "2026-01-01T00:00:00Z");
    Signed("/api/act", account, {{"actp", wire.Encrypt("use_heart")}, {"prms", ""}});
    EXPECT_EQ(WireProtocol::ErrorCode(Signed("/api/act", account, {{"actp", ""}})), 5001);
    EXPECT_EQ(
        WireProtocol::ErrorCode(Signed(
            "/api/act", account, {{"actp", wire.Encrypt("x")}, {"prms", wire.Encrypt(R"({"data":[3]})")}})),
        5001);

    EXPECT_EQ(QueryState(stateFile, "SELECT type, params FROM action_logs ORDER BY id"),
              (std::vector<std::string>{"stage_clear|{\"data\":[\"3\",\"abc\"]}", "use_heart|"}));
}

TEST_F(GameServiceTest, UndecryptableFieldsAndUnknownPathsAreRefused)
{
    auto account = NewAccount();
    EXPECT_EQ(WireProtocol::ErrorCode(Signed("/api/stu", account, {{"ncn", "not base64!"}})), 5001);
    EXPECT_EQ(WireProtocol::ErrorCode(Call("/api/rgt", {{"rpt", wire.Encrypt("7")}})), 5001);
    EXPECT_FALSE(service.Handle("/api/unknown", {}).has_value());
    // A server with another key cannot read the client's user id: it decrypts to bytes that
    // are not text (5001) or to an unknown user (5003).
    ServiceSettings settings = Settings();
    settings.serverKey = "another key";
    GameService other(store, Catalog::Default(), settings);
    auto answer =
        other.Handle("/api/gtu", {{"td", wire.Encrypt(account.userId)}, {"tn", account.token}, {"sgi", "0"}});
    const auto code = WireProtocol::ErrorCode(answer.value());
    EXPECT_TRUE(code == 5001 || code == 5003) << code;
}

TEST_F(GameServiceTest, ARepeatedRequestIdIsAnsweredAgainWithoutBeingApplied)
{
    auto account = NewAccount();
    Purchase(account, Receipt("gem_100", "T-1"));
    const StringDictionary spend{{"psp", wire.Encrypt(account.userId + ",5")},
                                 {"fsp", wire.Encrypt(account.userId + ",0")},
                                 {"otd", wire.Encrypt("shop")},
                                 {"am", wire.Encrypt("1")},
                                 {"odl", ""},
                                 {"rqid", "request-1"}};
    const auto firstToken = account.token;
    const auto first = Signed("/api/sp", account, spend);
    ASSERT_EQ(WireProtocol::ErrorCode(first), 0) << first.dump();

    // The answer was lost: the client sends the same call with the token it had.
    Account retry{account.userId, account.loginToken, firstToken};
    const auto repeat = Signed("/api/sp", retry, spend);
    ASSERT_EQ(WireProtocol::ErrorCode(repeat), 0) << repeat.dump();
    EXPECT_EQ(wire.LastItem(repeat, "_cn"), "95");
    EXPECT_NE(retry.token, wire.Decrypted(first, "_tn"));
    // The repeat's token is the account's current one; the first answer's went stale.
    EXPECT_EQ(Balances(retry).first, "95");
    EXPECT_EQ(WireProtocol::ErrorCode(Signed("/api/gtu", account, {{"sgi", "0"}})), 5003);
    // A repeat with the current token is answered again too; with another token it is refused.
    EXPECT_EQ(wire.LastItem(Signed("/api/sp", retry, spend), "_cn"), "95");
    Account stranger{account.userId, "", "not-a-token"};
    EXPECT_EQ(WireProtocol::ErrorCode(Signed("/api/sp", stranger, spend)), 5003);
    // The id belongs to the spend: another call with it is refused.
    EXPECT_EQ(WireProtocol::ErrorCode(
                  Signed("/api/act", retry, {{"actp", wire.Encrypt("x")}, {"rqid", "request-1"}})),
              5001);
    EXPECT_EQ(QueryState(stateFile, "SELECT paid FROM spends"), std::vector<std::string>{"5"});

    // Once the client used the token of an answer, that answer evidently arrived: the first
    // token gets nothing more, and the live session keeps its token.
    ASSERT_EQ(WireProtocol::ErrorCode(Signed("/api/gtu", retry, {{"sgi", "0"}})), 0);
    Account stale{account.userId, account.loginToken, firstToken};
    EXPECT_EQ(WireProtocol::ErrorCode(Signed("/api/sp", stale, spend)), 5003);
    EXPECT_EQ(WireProtocol::ErrorCode(Signed("/api/gtu", retry, {{"sgi", "0"}})), 0);
    // The id with other parameters is refused, not answered with the stored answer.
    StringDictionary changed = spend;
    changed["psp"] = wire.Encrypt(account.userId + ",6");
    EXPECT_EQ(WireProtocol::ErrorCode(Signed("/api/sp", retry, changed)), 5001);
    EXPECT_EQ(QueryState(stateFile, "SELECT paid FROM spends"), std::vector<std::string>{"5"});

    // Ids are the caller's own: another account's call with the same id is applied.
    auto other = NewAccount();
    Purchase(other, Receipt("gem_100", "T-2"));
    StringDictionary otherSpend = spend;
    otherSpend["psp"] = wire.Encrypt(other.userId + ",7");
    otherSpend["fsp"] = wire.Encrypt(other.userId + ",0");
    EXPECT_EQ(wire.LastItem(Signed("/api/sp", other, otherSpend), "_cn"), "93");

    // Later the first token still repeats nothing: the answer's token was used.
    now += 600;
    Account late{account.userId, account.loginToken, firstToken};
    EXPECT_EQ(WireProtocol::ErrorCode(Signed("/api/sp", late, spend)), 5003);
    EXPECT_EQ(QueryState(stateFile, "SELECT paid FROM spends ORDER BY id"),
              (std::vector<std::string>{"5", "7"}));
    // Stored answers keep no token and no value in the clear beyond the answer's own members.
    for (const auto& row : QueryState(stateFile, "SELECT answer FROM request_answers"))
    {
        EXPECT_EQ(row.find(firstToken), std::string::npos);
        EXPECT_EQ(row.find(wire.Decrypted(first, "_tn")), std::string::npos);
    }
}

TEST_F(GameServiceTest, ARepeatedRedeemAnswersTheMigratedAccountAgain)
{
    auto old = NewAccount();
    auto device = NewAccount();
    const auto usid = Signed("/api/gtu", old, {{"sgi", "0"}}).value("_usid", "");
    const auto put = Signed("/api/mrg", old, {{"mpt", wire.Encrypt(old.token + ",2")}});
    const auto migrationId = wire.LastItem(put, "_rd");
    const StringDictionary redeem{{"rd", wire.Encrypt(device.token + "," + migrationId)},
                                  {"miu", wire.Encrypt(device.token + "," + usid)},
                                  {"rqid", "redeem-1"}};
    Account lost = device;
    ASSERT_EQ(WireProtocol::ErrorCode(Signed("/api/mmg", lost, redeem)), 0);

    // The answer was lost; the device still holds its own account and token and repeats.
    const auto again = Signed("/api/mmg", device, redeem);
    ASSERT_EQ(WireProtocol::ErrorCode(again), 0) << again.dump();
    EXPECT_EQ(wire.Decrypted(again, "_td"), old.userId);
    Account migrated{old.userId, device.loginToken, device.token};
    EXPECT_EQ(WireProtocol::ErrorCode(Signed("/api/gtu", migrated, {{"sgi", "0"}})), 0);
    EXPECT_EQ(WireProtocol::ErrorCode(Login(migrated)), 0);
    EXPECT_EQ(QueryState(stateFile, "SELECT migration_count FROM users WHERE user_id = '" + old.userId + "'"),
              std::vector<std::string>{"1"});
}
