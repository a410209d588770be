#include "server_client/VantorClient.h"

#include "support/DevReceipt.h"
#include "support/DevServerFixture.h"

#include "engine/Web/WebRequestException.h"
#include "engine/Log/ProcessLogger.h"
#include "server_client/Domain/RequestId.h"
#include "server_client/Domain/ResponseParseException.h"
#include "server_client/Domain/VantorException.h"
#include "server_client/Infrastructure/TimeoutException.h"
#include "server_client/VantorSettings.h"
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
    Refused, // a server code
    Unknown, // the retry budget ran out: the call may or may not have been applied
};

class FaultRunTest : public DevServerFixture
{
protected:
    // Time-outs and retry waits in real time, short enough for late answers to strike often:
    // frames at 60 per second that wait on the sockets, as in a program.
    ZQ::Vantor::VantorClientConfig RealTimeConfig() const
    {
        return ZQ::Vantor::VantorClientConfig(7, 10, BaseUrl(), std::chrono::milliseconds(600),
                                              std::make_shared<Engine::ProcessLogger>(), 16,
                                              ZQ::Vantor::VantorSettings::BuiltInServerKey(), 2);
    }
    template <typename T> T AwaitRealTime(Engine::Task<T> task)
    {
        auto running = Engine::StartTask(std::move(task));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        Engine::RealTimeDriver(loop).Run(
            [&] { return !running.IsDone() && std::chrono::steady_clock::now() < deadline; });
        if (!running.IsDone())
        {
            throw std::runtime_error("the task did not finish");
        }
        return running.Result();
    }

    // Runs one operation of the given path. A success must report the ledger's balances after
    // the operation's change.
    template <typename T>
    Outcome Run(const std::string& path, Engine::Task<T> task, std::int32_t paidChange,
                std::int32_t freeChange)
    {
        try
        {
            const auto answer = AwaitRealTime(std::move(task));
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
        catch (const std::exception& error)
        {
            ADD_FAILURE() << "operation " << step << " on " << path << ": " << error.what();
            return Outcome::Unknown;
        }
    }

    // Signs the device in (registering it when it has no account yet) until the faults let it.
    void SignIn(const std::string& userId, const std::string& loginToken)
    {
        for (int attempt = 0;; ++attempt)
        {
            ASSERT_LT(attempt, 20) << "the device stays locked out";
            try
            {
                AwaitRealTime(VantorClient::Setup(RealTimeConfig(), userId, loginToken));
                return;
            }
            catch (const std::exception&)
            {
            }
        }
    }

    // Moves the account to a new device as the game does: the old device issues a migration,
    // a new device registers and redeems it under one request id, sent again (after a new
    // start of the device, with the session it was made with when its own login was moved)
    // until the answer is definite.
    void Migrate()
    {
        std::string subId;
        std::string migrationId;
        for (int attempt = 0; migrationId.empty(); ++attempt)
        {
            ASSERT_LT(attempt, 20);
            try
            {
                subId = AwaitRealTime(VantorClient::FetchUserInformation(FetchUserInformationRequest(0)))
                            .DisplayableUserId();
                migrationId = AwaitRealTime(VantorClient::PutMigrateData()).MigrationId();
            }
            catch (const std::exception&)
            {
            }
        }
        const auto account = VantorClient::Account();
        SignIn("", "");
        const auto device = VantorClient::Account();
        const auto requestId = RequestId::New();
        const auto token = VantorClient::AccessToken();
        for (int attempt = 0;; ++attempt)
        {
            ASSERT_LT(attempt, 20) << "the redeem never completed";
            try
            {
                AwaitRealTime(VantorClient::DoDataMigrationWithRequestId(
                    requestId, DoDataMigrationRequest(migrationId, subId)));
                break;
            }
            catch (const VantorException& error)
            {
                ASSERT_TRUE(error.ErrorType() == ErrorType::TokenError ||
                            error.ErrorType() == ErrorType::LoginTokenError)
                    << error.what();
            }
            catch (const std::exception&)
            {
            }
            // The outcome is unknown: the device starts again.
            try
            {
                AwaitRealTime(VantorClient::Setup(RealTimeConfig(), device.UserId(), device.LoginToken()));
            }
            catch (const VantorException& error)
            {
                if (error.ErrorType() == ErrorType::LoginTokenError)
                {
                    VantorClient::RestoreSession(device.UserId(), device.LoginToken(), token);
                }
            }
            catch (const std::exception&)
            {
            }
        }
        ASSERT_EQ(VantorClient::Account().UserId(), account.UserId());
        ASSERT_EQ(VantorClient::Account().LoginToken(), device.LoginToken());
        ++migrations;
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
    int migrations = 0;
};
} // namespace

TEST_F(FaultRunTest, FaultsBeforeAndAfterCallsAndMigrationsLeaveEveryOperationAppliedOnceAndTheBalancesEqual)
{
    // Drops, 500s, late answers and token expiry before a call; drops, 502s, cut and late
    // answers after it was applied; late means past the client's time-out. Seven retries make
    // an operation whose outcome stays unknown practically impossible; with this seed none
    // occurs. The account moves to a new device now and then, redeemed under faults too.
    StartServer({"--fault-seed",
                 "11",
                 "--fault-drop-rate",
                 "0.04",
                 "--fault-500-rate",
                 "0.04",
                 "--fault-token-expiry-rate",
                 "0.04",
                 "--fault-delay-rate",
                 "0.01",
                 "--fault-delay-ms",
                 "800",
                 "--fault-drop-after-rate",
                 "0.05",
                 "--fault-502-after-rate",
                 "0.04",
                 "--fault-corrupt-after-rate",
                 "0.03",
                 "--fault-delay-after-rate",
                 "0.02"});
    std::mt19937 random(7);
    const auto roll = [&random](int low, int high)
    { return std::uniform_int_distribution<int>(low, high)(random); };
    SignIn("", "");

    bool welcomeReceived = false;
    std::map<Outcome, int> outcomes;
    const int steps =
        std::getenv("TESSEL_FAULT_RUN_STEPS") ? std::atoi(std::getenv("TESSEL_FAULT_RUN_STEPS")) : 300;
    for (step = 0; step < steps; ++step)
    {
        const int kind = roll(0, 99);
        Outcome outcome = Outcome::Success;
        if (kind < 14)
        {
            const auto transaction = "T-" + std::to_string(step);
            outcome = Run("/api/vd",
                          VantorClient::ValidatePaidCurrencyForGoogle(ValidatePaidCurrencyForGoogleRequest(
                              "120", "JPY", DevReceipt("gem_100", transaction))),
                          100, 0);
        }
        else if (kind < 42)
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
        else if (kind < 62)
        {
            const int amount = roll(1, 20);
            outcome = Run("/api/afc",
                          VantorClient::TrackGetFreeCurrency(TrackGetFreeCurrencyRequest(
                              {{"grant-" + std::to_string(step), amount, "stage"}})),
                          0, amount);
        }
        else if (kind < 67)
        {
            outcome =
                Run("/api/rvfc", VantorClient::ReceiveFreeCurrency(ReceiveFreeCurrencyRequest({"welcome"})),
                    0, welcomeReceived ? 0 : 100);
            EXPECT_TRUE(welcomeReceived ? lastCode == 5025 : outcome != Outcome::Refused) << step;
            welcomeReceived = true;
        }
        else if (kind < 92)
        {
            outcome =
                Run("/api/act",
                    VantorClient::TrackActionLog(TrackActionLogRequest("use_heart", {std::to_string(step)})),
                    0, 0);
        }
        else
        {
            Migrate();
            if (HasFatalFailure())
            {
                return;
            }
        }
        ++outcomes[outcome];
    }
    EXPECT_EQ(outcomes[Outcome::Unknown], 0);
    EXPECT_GE(migrations, 1);
    EXPECT_GT(log->Messages(Engine::LogType::Warning).size(), 50u) << "the faults did not strike";

    // The server applied each operation once: its records and its balances are the ledger's,
    // every redeem moved the account once, and the last device signs in and sees the same
    // balances.
    const auto account = VantorClient::Account();
    const auto& userId = account.UserId();
    EXPECT_EQ(Rows("purchases", userId), ledger.applied["/api/vd"]);
    EXPECT_EQ(Rows("spends", userId), ledger.applied["/api/sp"]);
    EXPECT_EQ(Rows("free_grants", userId), ledger.applied["/api/afc"]);
    EXPECT_EQ(Rows("gift_receipts", userId), welcomeReceived ? 1 : 0);
    EXPECT_EQ(Rows("action_logs", userId), ledger.applied["/api/act"]);
    EXPECT_EQ(QueryState(Folder() / "state.db",
                         "SELECT paid || ',' || free || ',' || migration_count FROM users WHERE user_id = '" +
                             userId + "'"),
              std::vector<std::string>{std::to_string(ledger.paid) + "," + std::to_string(ledger.free) + "," +
                                       std::to_string(migrations)});
    StartServer();
    Await(VantorClient::Setup(Config(), account.UserId(), account.LoginToken()));
    const auto seen = Await(VantorClient::FetchUserInformation(FetchUserInformationRequest(0)));
    EXPECT_EQ(seen.PaidCurrencyAmount(), ledger.paid);
    EXPECT_EQ(seen.FreeCurrencyAmount(), ledger.free);
}
