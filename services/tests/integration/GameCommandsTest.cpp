/*
 * Drives the tessel program through hearts, gacha, stages and the shop against a live development
 * server. Each command is a process of its own, so what one step leaves for the next lives in the
 * data folder or in the server's state.db. Tests read the tool's JSON or error text and then query
 * state.db to see what the server recorded. Time is passed in with --now where a result depends on
 * it, which keeps the expected numbers exact.
 */
#include "engine/tests/support/ProcessRun.h"
#include "server_client/tests/integration/support/DevReceipt.h"
#include "server_client/tests/integration/support/DevServerFixture.h"
#include "tools/devserver/tests/support/StateQuery.h"
#include "services/Shop/DevelopmentStore.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <fstream>

using ::testing::HasSubstr;
using Json = nlohmann::json;

namespace
{
// 2026-01-01 00:00:00 UTC, as decimal text for --now.
constexpr std::int64_t Now = 1767225600;

// Gives a moment as seconds after Now: At(900) is "1767226500".
std::string At(std::int64_t offset)
{
    return std::to_string(Now + offset);
}

// The tessel program on a data folder synchronised with the sample master data from a
// development server, which also answers the game-server calls.
class GameCommandsTest : public DevServerFixture
{
protected:
    GameCommandsTest()
    {
        // The order matters: the settings need the address of the started server, and the sync
        // needs the settings. The check is an EXPECT because the fatal ASSERT macros cannot be
        // used in a constructor.
        StartServer({"--content", TESSEL_BINARY_DIR "/content", "--store-key", StoreKey});
        WriteSettings();
        const auto sync = Tessel({"master", "sync"});
        EXPECT_EQ(sync.exitCode, 0) << sync.err;
    }

    std::filesystem::path Settings() const { return Folder() / "settings.json"; }

    static constexpr const char* StoreKey = "game-commands-store-key";

    // The settings of the tessel program for the running server, with the store key.
    void WriteSettings(const std::string& storeKey = StoreKey, int platformId = 2) const
    {
        // Opening the stream truncates the file, so a call replaces the settings as a whole. It
        // has to be repeated after a server start, since the base address is read at the time of
        // the call.
        std::ofstream(Settings()) << Json{{"database", {{"key", "game-commands-test-key"}}},
                                          {"server", {{"baseUrl", BaseUrl()}, {"platformId", platformId}}},
                                          {"master", {{"baseUrl", BaseUrl() + "/content/master/"}}},
                                          {"store", {{"developmentKey", storeKey}}}}
                                         .dump();
    }

    Tessel::Testing::ProcessResult Tessel(const std::vector<std::string>& arguments) const
    {
        std::vector<std::string> all{TESSEL_BINARY_DIR "/tools/tessel/tessel", "--data-dir",
                                     (Folder() / "data").string(), "--settings", Settings().string()};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return Tessel::Testing::RunProcess(all, "", Folder());
    }

    // Runs a command that is expected to succeed. A failing one is recorded as a test failure and
    // answered with a null value, so its output is not parsed as JSON.
    Json TesselJson(std::vector<std::string> arguments) const
    {
        arguments.insert(arguments.begin(), "--json");
        const auto run = Tessel(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run.exitCode == 0 ? Json::parse(run.out) : Json();
    }

    // The action logs the server stored, as "type|params".
    std::vector<std::string> ActionLogs() const
    {
        // Ordering by id gives the logs in the order they were stored, which the tests rely on
        // when they compare by position.
        return QueryState(Folder() / "state.db", "SELECT type, params FROM action_logs ORDER BY id");
    }
};
} // namespace

TEST_F(GameCommandsTest, HeartsFollowTheClockAcrossRunsAndReportTheirActionLogs)
{
    // A fresh folder starts with the full five hearts, so there is no next heart to wait for and
    // the field is null.
    auto status = TesselJson({"heart", "status", "--now", At(0)});
    EXPECT_EQ(status["count"], 5);
    EXPECT_EQ(status["max"], 5);
    EXPECT_TRUE(status["nextHeartSeconds"].is_null());
    // The player's records made by the services leave the account to the first sign-in.
    TesselJson({"server", "setup"});

    TesselJson({"heart", "use", "--now", At(0)});
    // Two uses at the same moment leave 3 of 5. One heart takes 1800 s, so after 900 s the next is
    // 900 s away and the fifth arrives at Now + 3600.
    status = TesselJson({"heart", "use", "--now", At(0)});
    EXPECT_EQ(status["count"], 3);
    EXPECT_EQ(status["nextHeartSeconds"], 1800);
    status = TesselJson({"heart", "status", "--now", At(900)});
    EXPECT_EQ(status["count"], 3);
    EXPECT_EQ(status["nextHeartSeconds"], 900);
    EXPECT_EQ(status["fullRecoveryTime"], Now + 3600);

    // 3 hearts plus a gift of 3 would pass the maximum of 5. The gift is refused whole, not cut
    // down to the two that fit, while a gift of 1 is accepted and gives 4.
    const auto refused = Tessel({"heart", "add", "3", "--now", At(900)});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, "Your hearts are full. Use some hearts, then receive this gift.\n");
    EXPECT_EQ(TesselJson({"heart", "add", "1", "--now", At(900)})["count"], 4);

    // The argument is in minutes: 30 minutes from second 1000 end at 2800. A second period is
    // added to the end of the running one, so 10 more minutes give 2800 + 600 = 3400 and not 1100
    // + 600 = 1700.
    status = TesselJson({"heart", "infinite", "30", "--now", At(1000)});
    EXPECT_EQ(status["isInfinite"], true);
    EXPECT_EQ(status["infiniteEnd"], Now + 2800);
    EXPECT_EQ(TesselJson({"heart", "infinite", "10", "--now", At(1100)})["infiniteEnd"], Now + 3400);
    EXPECT_EQ(Tessel({"heart", "add", "1", "--now", At(1100)}).err,
              "Hearts are unlimited right now, so this gift cannot be received yet.\n");

    // By second 4000 the unlimited period, which ended at 3400, is over and the hearts have
    // refilled. The pass halves the interval from 1800 to 900 s, so the use at 4000 leaves 4
    // hearts and a full count at 4900.
    status = TesselJson({"heart", "premium-pass", "--now", At(4000)});
    EXPECT_EQ(status["premiumPass"], true);
    EXPECT_EQ(status["recoveryInterval"], 900);
    status = TesselJson({"heart", "use", "--now", At(4000)});
    EXPECT_EQ(status["count"], 4);
    EXPECT_EQ(status["nextHeartSeconds"], 900);

    // At second 4100, 800 of the 900 s remain, which is 13 minutes and 20 seconds.
    const auto text = Tessel({"heart", "status", "--now", At(4100)});
    EXPECT_EQ(text.out, "hearts: 4/5\nnext heart in 0:13:20 (800 s); full at " + At(4900) +
                            "\none heart every 900 s (premium pass)\n");

    // The many separate runs share one account; none of them registered a second user.
    EXPECT_EQ(QueryState(Folder() / "state.db", "SELECT count(*) FROM users"), std::vector<std::string>{"1"});
    // The second number of the heart entries is the count after the change, and unlimited periods
    // are reported in seconds. The two refused gifts and the premium pass leave no entry.
    EXPECT_EQ(ActionLogs(), (std::vector<std::string>{
                                R"(use_heart|{"data":["1,4"]})", R"(use_heart|{"data":["1,3"]})",
                                R"(add_heart|{"data":["1,4"]})", R"(add_infinite_heart|{"data":["1800"]})",
                                R"(add_infinite_heart|{"data":["600"]})", R"(use_heart|{"data":["1,4"]})"}));
}

TEST_F(GameCommandsTest, ACoinGachaPaysThroughTheServerAndARefusedSpendGivesNothing)
{
    const auto list = TesselJson({"gacha", "list", "--now", At(0)});
    ASSERT_EQ(list.size(), 2u);
    // Options are listed from index 0, so index 1 is the option played as number 2 below.
    EXPECT_EQ(list[0]["options"][1]["costItemType"], "Coin");
    const auto rates = TesselJson({"gacha", "rates", "1"});
    EXPECT_DOUBLE_EQ(rates["normal"][3]["rate"].get<double>(), 0.04);

    // No coins yet: the server refuses the spend and nothing is handed out.
    const auto refused = Tessel({"gacha", "play", "1", "2"});
    // In this test a refusal by the server ends with exit code 3, while a play the tool rejects by
    // itself, as at the end, ends with 1.
    EXPECT_EQ(refused.exitCode, 3);
    EXPECT_THAT(refused.err, HasSubstr("gacha play failed: FailCoinCost: errorCode: 5022"));
    EXPECT_EQ(TesselJson({"db", "dump", "player_gacha_history"}).size(), 0u);
    EXPECT_EQ(TesselJson({"db", "dump", "player_fluffer_inventory"}).size(), 1u); // the starter
    EXPECT_TRUE(QueryState(Folder() / "state.db", "SELECT * FROM spends").empty());

    EXPECT_EQ(Tessel({"shop", "buy-coins", "2"}).exitCode, 0);
    // The purchase credited 550 coins and this option costs 300, so 250 remain. The single spend
    // row also shows that the earlier refused attempt was not stored.
    const auto played = TesselJson({"gacha", "play", "1", "2"});
    ASSERT_EQ(played["rewards"].size(), 10u);
    EXPECT_EQ(QueryState(Folder() / "state.db", "SELECT paid, free, route_id, add_object_amount FROM spends"),
              std::vector<std::string>{"300|0|gacha:1:2|10"});
    EXPECT_EQ(TesselJson({"db", "dump", "player_gacha_history"}).size(), 10u);
    EXPECT_EQ(TesselJson({"server", "fetch-user-information"})["PaidCurrencyAmount"], 250);

    // A money play without money fails before the server is asked.
    const auto poor = Tessel({"gacha", "play", "1", "1"});
    EXPECT_EQ(poor.exitCode, 1);
    EXPECT_EQ(poor.err, "gacha play failed: LackMoney\n");
}

TEST_F(GameCommandsTest, ACoinSpendWhoseAnswerIsLostIsCompletedByTheNextPlayWithoutPayingTwice)
{
    // The coins are credited by sending a correctly signed receipt straight to the server, without
    // going through the shop command.
    ASSERT_EQ(Tessel({"server", "validate-paid-currency-for-google", "--price", "480",
                      "--local-currency-unit", "JPY", "--receipt",
                      Tessel::DevelopmentStore::Purchase("gem_550", 2, StoreKey).Document})
                  .exitCode,
              0);
    // The server applies the spend and drops every answer to it.
    StartServer({"--content", TESSEL_BINARY_DIR "/content", "--fault-path", "/api/sp",
                 "--fault-drop-after-rate", "1"});
    // One retry after 10 ms lets the run give up quickly when no answer comes. No store key is
    // needed here, as nothing more is bought.
    std::ofstream(Settings())
        << Json{{"database", {{"key", "game-commands-test-key"}}},
                {"server", {{"baseUrl", BaseUrl()}, {"maxRetryCount", 1}, {"retryIntervalMilliseconds", 10}}},
                {"master", {{"baseUrl", BaseUrl() + "/content/master/"}}}}
               .dump();
    const auto lost = Tessel({"gacha", "play", "1", "2"});
    EXPECT_EQ(lost.exitCode, 1) << lost.err;
    EXPECT_THAT(lost.err, HasSubstr("gacha play failed: UseCostFail"));
    // The difficult state is now reached: the server has taken the coins exactly once, while the
    // player's history shows no draw.
    EXPECT_EQ(QueryState(Folder() / "state.db", "SELECT count(*) FROM spends"),
              std::vector<std::string>{"1"});
    EXPECT_EQ(TesselJson({"db", "dump", "player_gacha_history"}).size(), 0u);

    // Answers arrive again: the next play (of any option) completes the paid one.
    StartServer({"--content", TESSEL_BINARY_DIR "/content"});
    std::ofstream(Settings()) << Json{{"database", {{"key", "game-commands-test-key"}}},
                                      {"server", {{"baseUrl", BaseUrl()}}},
                                      {"master", {{"baseUrl", BaseUrl() + "/content/master/"}}}}
                                     .dump();
    // Option 1 is asked for, but the ten rewards belong to option 2, which was paid before. Option
    // 1 costs money the player does not have, so success here can only come from finishing the
    // pending play.
    const auto completed = TesselJson({"gacha", "play", "1", "1"});
    EXPECT_EQ(completed["rewards"].size(), 10u);
    // There is still one spend, so the balance is 550 - 300 = 250.
    EXPECT_EQ(QueryState(Folder() / "state.db", "SELECT paid, route_id FROM spends"),
              std::vector<std::string>{"300|gacha:1:2"});
    EXPECT_EQ(TesselJson({"db", "dump", "player_gacha_history"}).size(), 10u);
    EXPECT_EQ(TesselJson({"server", "fetch-user-information"})["PaidCurrencyAmount"], 250);
    // Nothing is pending any more: the next play is a play of its own.
    EXPECT_EQ(Tessel({"gacha", "play", "1", "1"}).err, "gacha play failed: LackMoney\n");
}

TEST_F(GameCommandsTest, SimulatedDrawsAreComparedWithTheDisplayRates)
{
    // The fixed seed keeps the verdict repeatable, as a random sample could miss the accepted
    // range by chance. A second run with the same seed must give the same items.
    const auto simulated = TesselJson({"gacha", "simulate", "1", "--draws", "20000", "--seed", "5"});
    EXPECT_EQ(simulated["draws"], 20000);
    EXPECT_EQ(simulated["degreesOfFreedom"], 3);
    EXPECT_EQ(simulated["consistent"], true);
    EXPECT_EQ(TesselJson({"gacha", "simulate", "1", "--draws", "20000", "--seed", "5"})["items"],
              simulated["items"]);
    // A simulation without draws is an error and not an empty result.
    EXPECT_NE(Tessel({"gacha", "simulate", "1", "--draws", "0"}).exitCode, 0);
    EXPECT_EQ(Tessel({"gacha", "rates", "9"}).err,
              "gacha 9 is not in the master data; `tessel gacha list` lists them\n");
}

TEST_F(GameCommandsTest, AStageStartsOnAHeartAndItsFinishIsRecordedAndReported)
{
    // Starting the stage spends one of the five hearts.
    const auto started = TesselJson({"stage", "start", "1", "--now", At(0)});
    EXPECT_EQ(started["jsonPath"], "stage_01.json");
    EXPECT_EQ(started["party"][0]["power"], 30);
    EXPECT_EQ(started["totalPower"], 30);
    EXPECT_EQ(started["scoreThresholds"], Json::array({2500, 5000, 7500}));
    EXPECT_EQ(started["parameters"]["ingame_link_score_rate"], 10.0);
    EXPECT_EQ(started["hearts"], 4);

    // A score of 6000 passes the thresholds 2500 and 5000 but not 7500, hence two stars. The later
    // 3000 passes only the first, so it earns one star and leaves the best result alone.
    const auto finished = TesselJson({"stage", "finish", "1", "--score", "6000", "--now", At(100)});
    EXPECT_EQ(finished["star"], 2);
    EXPECT_EQ(finished["bestScore"], 6000);
    const auto again = TesselJson({"stage", "finish", "1", "--score", "3000", "--now", At(200)});
    EXPECT_EQ(again["bestStar"], 2);
    EXPECT_EQ(again["isBestScore"], false);
    // Both finishes share one row for the stage, and it holds the best score and stars, not the
    // latest ones.
    const auto stored = TesselJson({"db", "dump", "player_stage"});
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["score"], 6000);
    EXPECT_EQ(stored[0]["star"], 2);
    EXPECT_EQ(stored[0]["is_clear"], 1);

    const auto unknown = Tessel({"stage", "start", "99", "--now", At(300)});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_EQ(unknown.err, "stage 99 is not in the master data\n");

    // The first start left 4 hearts, the unknown stage took none, and 300 s are too short for one
    // to recover. Four starts therefore bring the count to 0 and the fifth is refused.
    for (int i = 0; i < 4; ++i)
    {
        TesselJson({"stage", "start", "2", "--now", At(300)});
    }
    const auto tired = Tessel({"stage", "start", "2", "--now", At(300)});
    EXPECT_EQ(tired.exitCode, 1);
    EXPECT_THAT(tired.err, HasSubstr("no heart left to play stage 2"));
    // Five minutes from second 300 last until 600, so the start at 400 falls inside the unlimited
    // period.
    TesselJson({"heart", "infinite", "5", "--now", At(300)});
    EXPECT_EQ(TesselJson({"stage", "start", "2", "--now", At(400)})["isInfinite"], true);

    const auto logs = ActionLogs();
    // The start during the infinite period spent no heart and reported nothing.
    ASSERT_EQ(logs.size(), 8u);
    // The entries are one heart use, two clears, four heart uses and the unlimited period. The
    // second clear reports the one star of that run, although the stored best is two.
    EXPECT_EQ(logs[1], R"(stage_clear|{"data":["1,6000,2"]})");
    EXPECT_EQ(logs[2], R"(stage_clear|{"data":["1,3000,1"]})");
    EXPECT_EQ(logs[6], R"(use_heart|{"data":["1,0"]})");
    EXPECT_EQ(logs[7], R"(add_infinite_heart|{"data":["300"]})");
}

TEST_F(GameCommandsTest, ACommandThatCannotReachTheServerNamesItsAddress)
{
    // The address is taken while the server still runs, so the error text can be compared with it
    // after the stop.
    const auto address = BaseUrl();
    StopServer();
    // Without retries the commands fail at the first refused connection. The master section can be
    // left out because the constructor has already synchronised the data.
    std::ofstream(Settings()) << Json{{"database", {{"key", "game-commands-test-key"}}},
                                      {"server", {{"baseUrl", address}, {"maxRetryCount", 0}}}}
                                     .dump();
    // A heart use and a coin play are tried because both need the server, and both must name its
    // address in the same way.
    for (const auto& command : {std::vector<std::string>{"heart", "use", "--now", At(0)},
                                std::vector<std::string>{"gacha", "play", "1", "2"}})
    {
        const auto run = Tessel(command);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_THAT(run.err, HasSubstr("cannot reach the game server at " + address +
                                       ": Cannot connect to destination host"));
    }
}

TEST_F(GameCommandsTest, AFirstClearPaysItsRewardOnceAndRepeatsPayTheRepeatReward)
{
    // The first clear pays 100 money; a later one pays 20, even with a score as low as 100.
    auto finished = TesselJson({"stage", "finish", "1", "--score", "6000", "--now", At(0)});
    EXPECT_EQ(finished["isFirstClear"], true);
    EXPECT_EQ(finished["rewards"][0], (Json{{"itemType", "Money"}, {"amount", 100}}));
    // A failed run pays nothing and does not make the next clear a first one.
    finished = TesselJson({"stage", "finish", "1", "--score", "9000", "--failed", "--now", At(10)});
    EXPECT_TRUE(finished["rewards"].empty());
    // The failed run scored 9000, yet the best score stays 6000, so failed runs do not count
    // towards it.
    EXPECT_EQ(finished["bestScore"], 6000);
    finished = TesselJson({"stage", "finish", "1", "--score", "100", "--now", At(20)});
    EXPECT_EQ(finished["isFirstClear"], false);
    EXPECT_EQ(finished["rewards"][0], (Json{{"itemType", "Money"}, {"amount", 20}}));

    // The money is the player's: the first draw that costs money can be paid after the free one.
    EXPECT_EQ(TesselJson({"gacha", "play", "1", "5"})["rewards"].size(), 1u);
    // Option 5 may be played once. The second attempt is stopped by that limit, not by the price,
    // although the player holds 120 money.
    const auto again = Tessel({"gacha", "play", "1", "5"});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_THAT(again.err, HasSubstr("gacha play failed: LimitOver"));
    const auto options = TesselJson({"gacha", "list", "--now", At(30)})[0]["options"];
    // The limited option shows zero plays left, while an option without a limit shows null, so the
    // two cannot be confused.
    EXPECT_EQ(options[2]["playsLeft"], 0);
    EXPECT_TRUE(options[0]["playsLeft"].is_null());
    EXPECT_EQ(TesselJson({"gacha", "play", "1", "1"})["rewards"].size(), 1u);
    const auto items = TesselJson({"db", "dump", "player_items"});
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]["amount"], 20); // 100 + 20 money, less the draw's 100
}

TEST_F(GameCommandsTest, CoinsAreBoughtThroughTheServersValidationAndHeartsWithCoins)
{
    const auto list = TesselJson({"shop", "list"});
    ASSERT_EQ(list["coins"].size(), 2u);
    EXPECT_EQ(list["coins"][1], (Json{{"iapId", 2}, {"productId", "gem_550"}, {"coins", 550}, {"price", 480}}));

    // Hearts cannot be bought while full, and nothing is paid for them.
    const auto full = Tessel({"shop", "buy-hearts", "1"});
    // Full hearts are detected before the server is asked, hence exit code 1.
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_EQ(full.err, "purchase failed: HeartFull\n");
    // Without coins the server refuses the spend.
    TesselJson({"heart", "use"});
    // One heart has just been used, so the purchase passes the check for full hearts and goes on
    // to the payment, which the server refuses with exit code 3.
    const auto poor = Tessel({"shop", "buy-hearts", "1"});
    EXPECT_EQ(poor.exitCode, 3);
    EXPECT_THAT(poor.err, HasSubstr("purchase failed: LackCoin"));

    auto bought = TesselJson({"shop", "buy-coins", "2"});
    EXPECT_EQ(bought["paidCoins"], 550);
    EXPECT_EQ(QueryState(Folder() / "state.db", "SELECT product_id, amount, price, currency_unit FROM purchases"),
              std::vector<std::string>{"gem_550|550|480|JPY"});
    auto receipts = TesselJson({"db", "dump", "player_receipt"});
    ASSERT_EQ(receipts.size(), 1u);
    // Status 1 marks a receipt the server accepted; the refused ones below have status 2.
    EXPECT_EQ(receipts[0]["status"], 1);
    EXPECT_THAT(receipts[0]["transaction_id"].get<std::string>(), ::testing::StartsWith("DEV-"));

    // The hearts cost 10 coins, leaving 550 - 10 = 540. The next purchase costs 80 and leaves 460,
    // the base for the balance checked after the platform 1 purchase.
    bought = TesselJson({"shop", "buy-hearts", "1"});
    EXPECT_EQ(bought["paidCoins"], 540);
    EXPECT_EQ(bought["hearts"], 5);
    bought = TesselJson({"shop", "buy-hearts", "3"});
    EXPECT_EQ(bought["isInfinite"], true);
    EXPECT_EQ(QueryState(Folder() / "state.db", "SELECT paid, free, route_id FROM spends ORDER BY id"),
              (std::vector<std::string>{"10|0|shop_heart:1", "80|0|shop_heart:3"}));

    // The signature is the store key's HMAC-SHA256 of product and transaction, as openssl makes it.
    const auto document = Json::parse(receipts[0]["receipt"].get<std::string>());
    const auto payload = Json::parse(document["Payload"].get<std::string>());
    const auto store = Json::parse(payload["json"].get<std::string>());
    // openssl reads the signed text from standard input: product and transaction joined by a
    // newline, with none at the end. With -r the digest comes first on the line, and SHA-256 in
    // hexadecimal takes 64 characters.
    const auto hmac = Tessel::Testing::RunProcess(
        {"openssl", "dgst", "-sha256", "-hmac", StoreKey, "-r"},
        store["productId"].get<std::string>() + "\n" + store["transactionId"].get<std::string>(), Folder());
    EXPECT_EQ(hmac.out.substr(0, 64), payload["signature"].get<std::string>());

    // Receipts the store did not sign are refused: made up, or signed with another key.
    const auto forged = Tessel({"server", "validate-paid-currency-for-google", "--price", "480",
                                "--local-currency-unit", "JPY", "--receipt", DevReceipt("gem_550", "T-1")});
    // This receipt went directly to the server and not through the shop, so it adds no row to
    // player_receipt.
    EXPECT_EQ(forged.exitCode, 3);
    EXPECT_THAT(forged.err, HasSubstr("errorCode: 5021"));
    WriteSettings("another-key");
    EXPECT_EQ(Tessel({"shop", "buy-coins", "1"}).exitCode, 3);
    // Row 0 is the accepted purchase, and row 1 is the one signed with the other key, kept with
    // its refusal.
    EXPECT_EQ(TesselJson({"db", "dump", "player_receipt"})[1]["status"], 2);
    // A build for platform 1 carries the signature inside the receipt.
    WriteSettings(StoreKey, 1);
    // The first product gives 100 coins: 460 + 100 = 560.
    EXPECT_EQ(TesselJson({"shop", "buy-coins", "1"})["paidCoins"], 560);
    WriteSettings();

    // A receipt the server does not accept (a product its catalog lacks) credits nothing and is
    // kept as refused.
    std::ofstream(Folder() / "catalog.json") << R"({"products": {"gem_550": 550}, "gifts": {}})";
    StartServer({"--content", TESSEL_BINARY_DIR "/content", "--catalog", (Folder() / "catalog.json").string(),
                 "--store-key", StoreKey});
    // The new server has its own address, so the settings are written again before the next
    // command.
    WriteSettings();
    const auto refused = Tessel({"shop", "buy-coins", "1"});
    EXPECT_EQ(refused.exitCode, 3);
    EXPECT_THAT(refused.err, HasSubstr("purchase failed: Refused"));
    receipts = TesselJson({"db", "dump", "player_receipt"});
    // The four rows are the accepted purchase, the one with the wrong key, the platform 1 purchase
    // and this refused one.
    ASSERT_EQ(receipts.size(), 4u);
    EXPECT_EQ(receipts[3]["status"], 2);
    EXPECT_EQ(TesselJson({"server", "fetch-user-information"})["PaidCurrencyAmount"], 560);
}
