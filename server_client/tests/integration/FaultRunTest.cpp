#include "server_client/VantorClient.h"

#include "support/DevReceipt.h"
#include "support/DevServerFixture.h"

#include "engine/Web/WebRequestException.h"
#include "server_client/Domain/VantorException.h"
#include "tools/devserver/tests/support/StateQuery.h"

#include <map>
#include <random>

using namespace ZQ::Vantor;
using namespace ZQ::Vantor::Domain;

namespace
{
// The balances and the calls that the server must have applied, by path.
struct Ledger
{
    std::int32_t paid = 0;
    std::int32_t free = 0;
    std::map<std::string, int> applied;
};

enum class Outcome
{
    Success,
    Refused,     // a server code
    Unreadable,  // the answer did not parse: only a corrupted answer, sent after the call was applied
    NetworkLost, // the retry budget ran out
};

class FaultRunTest : public DevServerFixture
{
protected:
    // Runs one operation of the given path. A success must report the ledger's balances after
    // the operation's change; a success or an unreadable answer means the server applied it.
    template <typename T>
    Outcome Run(const std::string& path, Engine::Task<T> task, std::int32_t paidChange,
                std::int32_t freeChange)
    {
        try
        {
            const auto answer = Await(std::move(task));
            Apply(path, paidChange, freeChange);
            if constexpr (requires { answer.PaidCurrencyAmount(); })
            {
                EXPECT_EQ(answer.PaidCurrencyAmount(), ledger.paid) << "operation " << step;
                EXPECT_EQ(answer.FreeCurrencyAmount(), ledger.free) << "operation " << step;
            }
            return Outcome::Success;
        }
        catch (const VantorException& error)
        {
            lastCode = static_cast<int>(error.ErrorCode());
            return Outcome::Refused;
        }
        catch (const Engine::WebRequestException&)
        {
            return Outcome::NetworkLost;
        }
        catch (const nlohmann::json::parse_error&)
        {
            Apply(path, paidChange, freeChange);
            return Outcome::Unreadable;
        }
    }

    void Apply(const std::string& path, std::int32_t paidChange, std::int32_t freeChange)
    {
        ledger.paid += paidChange;
        ledger.free += freeChange;
        ++ledger.applied[path];
    }

    int Rows(const std::string& table, const std::string& userId)
    {
        return std::stoi(QueryState(Folder() / "state.db",
                                    "SELECT count(*) FROM " + table + " WHERE user_id = '" + userId + "'")
                             .at(0));
    }

    Ledger ledger;
    int step = 0;
    int lastCode = 0;
};
} // namespace

TEST_F(FaultRunTest, FaultsBeforeAndAfterCallsLeaveEveryOperationAppliedOnceAndTheBalancesEqual)
{
    // Drops, 500s and token expiry before a call; drops, 502s and half answers after it was
    // applied. Seven retries make a lost operation (which might or might not have been
    // applied) practically impossible; with this seed none occurs.
    StartServer({"--fault-seed", "11", "--fault-drop-rate", "0.04", "--fault-500-rate", "0.04",
                 "--fault-token-expiry-rate", "0.04", "--fault-delay-rate", "0.02", "--fault-delay-ms", "5",
                 "--fault-drop-after-rate", "0.05", "--fault-502-after-rate", "0.05",
                 "--fault-corrupt-after-rate", "0.03"});
    std::mt19937 random(7);
    const auto roll = [&random](int low, int high)
    { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int attempt = 0;; ++attempt)
    {
        ASSERT_LT(attempt, 20);
        try
        {
            Await(VantorClient::Setup(Config(7), "", ""));
            break;
        }
        catch (const std::exception&)
        {
        }
    }

    bool welcomeReceived = false;
    std::map<Outcome, int> outcomes;
    for (step = 0; step < 400; ++step)
    {
        const int kind = roll(0, 99);
        Outcome outcome = Outcome::Success;
        if (kind < 15)
        {
            const auto transaction = "T-" + std::to_string(step);
            outcome = Run("/api/vd",
                          VantorClient::ValidatePaidCurrencyForGoogle(ValidatePaidCurrencyForGoogleRequest(
                              "120", "JPY", DevReceipt("gem_100", transaction))),
                          100, 0);
        }
        else if (kind < 45)
        {
            const int paid = roll(0, 40);
            const int free = roll(0, 20);
            const bool affordable = paid <= ledger.paid && free <= ledger.free;
            outcome = Run("/api/sp",
                          VantorClient::TrackConsumeCurrency(
                              TrackConsumeCurrencyRequest(paid, free, "shop", 1, {{"item", 1}})),
                          -paid, -free);
            EXPECT_TRUE(affordable ? outcome != Outcome::Refused : lastCode == 5022) << step;
        }
        else if (kind < 65)
        {
            const int amount = roll(1, 20);
            outcome = Run("/api/afc",
                          VantorClient::TrackGetFreeCurrency(TrackGetFreeCurrencyRequest(
                              {{"grant-" + std::to_string(step), amount, "stage"}})),
                          0, amount);
        }
        else if (kind < 70)
        {
            outcome =
                Run("/api/rvfc", VantorClient::ReceiveFreeCurrency(ReceiveFreeCurrencyRequest({"welcome"})),
                    0, welcomeReceived ? 0 : 100);
            EXPECT_TRUE(welcomeReceived ? lastCode == 5025 : outcome != Outcome::Refused) << step;
            welcomeReceived = true;
        }
        else if (kind < 85)
        {
            outcome =
                Run("/api/gtu", VantorClient::FetchUserInformation(FetchUserInformationRequest(step)), 0, 0);
        }
        else if (kind < 95)
        {
            outcome =
                Run("/api/act",
                    VantorClient::TrackActionLog(TrackActionLogRequest("use_heart", {std::to_string(step)})),
                    0, 0);
        }
        else
        {
            outcome = Run("/api/stu",
                          VantorClient::UpdateUserInformation(
                              UpdateUserInformationRequest("player " + std::to_string(step))),
                          0, 0);
        }
        ++outcomes[outcome];
    }
    EXPECT_EQ(outcomes[Outcome::NetworkLost], 0);
    EXPECT_GT(outcomes[Outcome::Unreadable], 3) << "no answer was corrupted after its call";
    EXPECT_GT(log->Messages(Engine::LogType::Warning).size(), 50u) << "the faults did not strike";

    // The server applied each operation once: its records and its balances are the ledger's,
    // and the client sees the same balances.
    const auto account = VantorClient::Account();
    const auto& userId = account.UserId();
    EXPECT_EQ(Rows("purchases", userId), ledger.applied["/api/vd"]);
    EXPECT_EQ(Rows("spends", userId), ledger.applied["/api/sp"]);
    EXPECT_EQ(Rows("free_grants", userId), ledger.applied["/api/afc"]);
    EXPECT_EQ(Rows("gift_receipts", userId), welcomeReceived ? 1 : 0);
    EXPECT_EQ(Rows("action_logs", userId), ledger.applied["/api/act"]);
    EXPECT_EQ(QueryState(Folder() / "state.db",
                         "SELECT paid || ',' || free FROM users WHERE user_id = '" + userId + "'"),
              std::vector<std::string>{std::to_string(ledger.paid) + "," + std::to_string(ledger.free)});
    StartServer();
    Await(VantorClient::Setup(Config(), account.UserId(), account.LoginToken()));
    const auto seen = Await(VantorClient::FetchUserInformation(FetchUserInformationRequest(0)));
    EXPECT_EQ(seen.PaidCurrencyAmount(), ledger.paid);
    EXPECT_EQ(seen.FreeCurrencyAmount(), ledger.free);
}
