/*
 * Runs the client operations against the development server and follows one account through
 * purchase, spending, grants, gifts, logging and a move to another device. VantorClient keeps the
 * current session between its static calls, so the order matters: later steps rely on the balances
 * left by earlier ones, and a new Setup changes which account the calls act for. A second test
 * signs in over HTTPS, without and then with the server's certificate as the CA file.
 */
#include "server_client/VantorClient.h"

#include "support/DevReceipt.h"
#include "support/DevServerFixture.h"

#include "engine/Web/WebRequest.h"
#include "engine/Web/WebRequestException.h"
#include "server_client/Domain/VantorException.h"
#include "tools/devserver/tests/support/TestCertificate.h"

using namespace ZQ::Vantor;
using namespace ZQ::Vantor::Domain;

namespace
{
class DevServerOperationsTest : public DevServerFixture
{
protected:
    // Turns a refusal into its server code, with 0 for a task that succeeds. Other exceptions pass
    // through and fail the test, so a network error cannot be taken for a refusal.
    template <typename T> std::int64_t ServerCode(Engine::Task<T> task)
    {
        try
        {
            Await(std::move(task));
        }
        catch (const VantorException& error)
        {
            return error.ErrorCode();
        }
        return 0;
    }
};
} // namespace

TEST_F(DevServerOperationsTest, EveryOperationWorksEndToEnd)
{
    StartServer();
    // Empty ids make Setup register a new account.
    const auto account = Await(VantorClient::Setup(Config(), "", ""));
    ASSERT_FALSE(account.UserId().empty());
    ASSERT_FALSE(account.LoginToken().empty());

    const auto profile = Await(VantorClient::FetchUserInformation(FetchUserInformationRequest(1)));
    EXPECT_EQ(profile.UserId(), account.UserId());
    EXPECT_EQ(profile.PaidCurrencyAmount(), 0);
    EXPECT_FALSE(profile.DisplayableUserId().empty());
    EXPECT_EQ(
        Await(VantorClient::UpdateUserInformation(UpdateUserInformationRequest("Zoë, the 1st"))).Nickname(),
        "Zoë, the 1st");

    const auto bought = Await(VantorClient::ValidatePaidCurrencyForGoogle(
        ValidatePaidCurrencyForGoogleRequest("120", "JPY", DevReceipt("gem_100", "T-1"))));
    EXPECT_EQ(bought.PaidCurrencyAmount(), 100);
    EXPECT_GT(bought.PurchasedAt(), 0);
    // T-1 has been redeemed through the Google call, so the same transaction is refused here as
    // well and the paid balance stays at 100.
    EXPECT_EQ(ServerCode(VantorClient::ValidatePaidCurrencyForApple(
                  ValidatePaidCurrencyForAppleRequest("120", "JPY", "T-1", DevReceipt("gem_100", "T-1")))),
              5024);

    const auto spent = Await(
        VantorClient::TrackConsumeCurrency(TrackConsumeCurrencyRequest(30, 0, "shop", 1, {{"heart", 1}})));
    EXPECT_EQ(spent.PaidCurrencyAmount(), 70);
    // One more than the 70 left.
    EXPECT_EQ(
        ServerCode(VantorClient::TrackConsumeCurrency(TrackConsumeCurrencyRequest(71, 0, "shop", 1, {}))),
        5022);

    EXPECT_EQ(Await(VantorClient::TrackGetFreeCurrency(TrackGetFreeCurrencyRequest({{"g1", 15, "stage-1"}})))
                  .FreeCurrencyAmount(),
              15);
    // g1 was granted above, and the new g2 beside it is refused with it: the balance of 115
    // checked next is 15 + 100, without g2's 1.
    try
    {
        Await(VantorClient::TrackGetFreeCurrency(
            TrackGetFreeCurrencyRequest({{"g1", 15, "stage-1"}, {"g2", 1, "x"}})));
        ADD_FAILURE() << "a repeated grant was accepted";
    }
    catch (const VantorAcquireFreeCurrencyException& error)
    {
        ASSERT_EQ(error.DuplicateFreeGems().size(), 1u);
        EXPECT_EQ(error.DuplicateFreeGems()[0].first, "g1");
        EXPECT_FALSE(error.DuplicateFreeGems()[0].second.empty());
    }
    EXPECT_EQ(Await(VantorClient::ReceiveFreeCurrency(ReceiveFreeCurrencyRequest({"welcome"})))
                  .FreeCurrencyAmount(),
              115);
    try
    {
        Await(VantorClient::ReceiveFreeCurrency(ReceiveFreeCurrencyRequest({"welcome"})));
        ADD_FAILURE() << "a repeated receipt was accepted";
    }
    catch (const VantorReceiveFreeCurrencyException& error)
    {
        ASSERT_EQ(error.DuplicateFreeGems().size(), 1u);
        EXPECT_EQ(error.DuplicateFreeGems()[0].first, "welcome");
    }

    const auto logged =
        Await(VantorClient::TrackActionLog(TrackActionLogRequest("stage_clear", {"3", "abc"})));
    EXPECT_EQ(logged.FreeCurrencyAmount(), 115);
    EXPECT_EQ(logged.Nickname(), "Zoë, the 1st");
    EXPECT_FALSE(logged.LastLoginAt().empty());

    // A second device takes the account over with the migration code.
    const auto issued = Await(VantorClient::PutMigrateData());
    // This replaces the client's session with a fresh account, which plays the second device;
    // account and profile still hold the first one's data.
    Await(VantorClient::Setup(Config(), "", ""));
    const auto found = Await(VantorClient::FetchMigrateData(FetchMigrateDataRequest(issued.MigrationId())));
    EXPECT_EQ(found.MigrationId(), issued.MigrationId());
    EXPECT_EQ(found.MigrationUserSubId(), profile.DisplayableUserId());
    EXPECT_EQ(found.MigrationPlatformId(), "2");
    EXPECT_EQ(
        ServerCode(VantorClient::DoDataMigration(DoDataMigrationRequest(issued.MigrationId(), "wrong"))),
        5032);
    // The first account's displayable id has to accompany the migration id. After the redeem the
    // client acts for that account, as the 115 below shows.
    EXPECT_EQ(Await(VantorClient::DoDataMigration(
                        DoDataMigrationRequest(issued.MigrationId(), found.MigrationUserSubId())))
                  .UserId(),
              account.UserId());
    EXPECT_EQ(Await(VantorClient::FetchUserInformation(FetchUserInformationRequest(0))).FreeCurrencyAmount(),
              115);
    EXPECT_EQ(ServerCode(VantorClient::FetchMigrateData(FetchMigrateDataRequest("NOSUCHID0000"))), 5031);

    // The old device's login token no longer works.
    EXPECT_EQ(ServerCode(VantorClient::Setup(Config(0), account.UserId(), account.LoginToken())), 5004);
}

TEST_F(DevServerOperationsTest, HttpsVerifiesTheServerAgainstTheCaFile)
{
    const auto certificate = TestCertificate::Create(Folder());
    StartServer({"--cert", certificate.certFile.string(), "--key", certificate.keyFile.string()}, "https");

    // The server's certificate is not yet known to the client, so the connection fails; a budget
    // of zero avoids waiting through retries.
    EXPECT_THROW(Await(VantorClient::Setup(Config(0), "", "")), Engine::WebRequestException);

    struct DefaultCaFile
    {
        // Initialised before the constructor body runs, so it holds the file in force before the
        // change. The destructor puts it back even if an Await below throws.
        std::string previous = Engine::WebRequest::DefaultCaFile();
        explicit DefaultCaFile(const std::string& file) { Engine::WebRequest::SetDefaultCaFile(file); }
        ~DefaultCaFile() { Engine::WebRequest::SetDefaultCaFile(previous); }
    } trusted(certificate.certFile.string());
    const auto account = Await(VantorClient::Setup(Config(0), "", ""));
    EXPECT_EQ(Await(VantorClient::FetchUserInformation(FetchUserInformationRequest(0))).UserId(),
              account.UserId());
}
