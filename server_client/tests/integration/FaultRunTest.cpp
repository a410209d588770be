#include "server_client/VantorClient.h"

#include "support/DevReceipt.h"
#include "support/DevServerFixture.h"

#include "engine/Web/WebRequestException.h"
#include "server_client/Domain/VantorException.h"

#include <random>

using namespace ZQ::Vantor;
using namespace ZQ::Vantor::Domain;

namespace
{
// The balances the operations reported as successful add up to.
struct Ledger
{
    std::int32_t paid = 0;
    std::int32_t free = 0;
};

class FaultRunTest : public DevServerFixture
{
protected:
    // Runs one operation; on success checks that the answer's balances are the ledger's after
    // applying the operation's change. Returns the server code of a refusal (0 on success, -1
    // when the network failed past the retry budget).
    template <typename T> int Run(Engine::Task<T> task, std::int32_t paidChange, std::int32_t freeChange)
    {
        try
        {
            const auto answer = Await(std::move(task));
            ledger.paid += paidChange;
            ledger.free += freeChange;
            if constexpr (requires { answer.PaidCurrencyAmount(); })
            {
                EXPECT_EQ(answer.PaidCurrencyAmount(), ledger.paid) << "operation " << step;
                EXPECT_EQ(answer.FreeCurrencyAmount(), ledger.free) << "operation " << step;
                lastSeen = {answer.PaidCurrencyAmount(), answer.FreeCurrencyAmount()};
            }
            return 0;
        }
        catch (const VantorException& error)
        {
            return static_cast<int>(error.ErrorCode());
        }
        catch (const Engine::WebRequestException&)
        {
            ++networkFailures;
            return -1;
        }
    }

    Ledger ledger;
    Ledger lastSeen;
    int step = 0;
    int networkFailures = 0;
};
} // namespace

TEST_F(FaultRunTest, MixedOperationsUnderFaultsKeepClientAndServerBalancesEqual)
{
    StartServer({"--fault-seed", "11", "--fault-drop-rate", "0.05", "--fault-500-rate", "0.05",
                 "--fault-token-expiry-rate", "0.05", "--fault-delay-rate", "0.02", "--fault-delay-ms", "5"});
    std::mt19937 random(7);
    const auto roll = [&random](int low, int high)
    { return std::uniform_int_distribution<int>(low, high)(random); };
    while (true)
    {
        try
        {
            Await(VantorClient::Setup(Config(), "", ""));
            break;
        }
        catch (const Engine::WebRequestException&)
        {
        }
    }

    bool welcomeReceived = false;
    std::map<int, int> outcomes;
    for (step = 0; step < 500; ++step)
    {
        const int kind = roll(0, 99);
        int code = 0;
        if (kind < 15)
        {
            const auto transaction = "T-" + std::to_string(step);
            code = Run(VantorClient::ValidatePaidCurrencyForGoogle(ValidatePaidCurrencyForGoogleRequest(
                           "120", "JPY", DevReceipt("gem_100", transaction))),
                       100, 0);
            EXPECT_TRUE(code == 0 || code == -1) << step << ": " << code;
        }
        else if (kind < 45)
        {
            const int paid = roll(0, 40);
            const int free = roll(0, 20);
            const bool affordable = paid <= ledger.paid && free <= ledger.free;
            code = Run(VantorClient::TrackConsumeCurrency(
                           TrackConsumeCurrencyRequest(paid, free, "shop", 1, {{"item", 1}})),
                       -paid, -free);
            EXPECT_TRUE(affordable ? code == 0 || code == -1 : code == 5022) << step << ": " << code;
        }
        else if (kind < 65)
        {
            const int amount = roll(1, 20);
            code = Run(VantorClient::TrackGetFreeCurrency(
                           TrackGetFreeCurrencyRequest({{"grant-" + std::to_string(step), amount, "stage"}})),
                       0, amount);
            EXPECT_TRUE(code == 0 || code == -1) << step << ": " << code;
        }
        else if (kind < 70)
        {
            code = Run(VantorClient::ReceiveFreeCurrency(ReceiveFreeCurrencyRequest({"welcome"})), 0, 100);
            EXPECT_TRUE(welcomeReceived ? code == 5025 : code == 0 || code == -1) << step << ": " << code;
            welcomeReceived = welcomeReceived || code == 0;
        }
        else if (kind < 85)
        {
            code = Run(VantorClient::FetchUserInformation(FetchUserInformationRequest(step)), 0, 0);
        }
        else if (kind < 95)
        {
            code =
                Run(VantorClient::TrackActionLog(TrackActionLogRequest("use_heart", {std::to_string(step)})),
                    0, 0);
        }
        else
        {
            code = Run(VantorClient::UpdateUserInformation(
                           UpdateUserInformationRequest("player " + std::to_string(step))),
                       0, 0);
        }
        EXPECT_TRUE(code == 0 || code == -1 || code == 5022 || code == 5025) << step << ": " << code;
        ++outcomes[code];
    }
    EXPECT_GT(outcomes[0], 400);
    EXPECT_GT(log->Messages(Engine::LogType::Warning).size(), 50u) << "the faults did not strike";

    // Without faults, the server's own balances are what the successful operations add up to.
    const auto account = VantorClient::Account();
    StartServer();
    Await(VantorClient::Setup(Config(), account.UserId(), account.LoginToken()));
    const auto server = Await(VantorClient::FetchUserInformation(FetchUserInformationRequest(0)));
    EXPECT_EQ(server.PaidCurrencyAmount(), ledger.paid);
    EXPECT_EQ(server.FreeCurrencyAmount(), ledger.free);
    EXPECT_EQ(lastSeen.paid, ledger.paid);
    EXPECT_EQ(lastSeen.free, ledger.free);
}
