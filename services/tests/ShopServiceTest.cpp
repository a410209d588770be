#include "services/Shop/ShopService.h"

#include "server_client/VantorClient.h"
#include "server_client/tests/support/IndependentCipher.h"
#include "server_client/tests/support/ScriptedServer.h"
#include "services/Heart/HeartService.h"
#include "services/Shop/CoinBalance.h"
#include "services/tests/support/ServiceFixture.h"

#include "engine/Log/ProcessLogger.h"
#include "engine/Tasks/RunningTask.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <mutex>
#include <set>

using namespace Tessel;
using Json = nlohmann::json;

namespace
{
constexpr const char* ServerKey = "shop-test-server-key";

// A store server written for this test: it reads the receipt of a purchase validation the way a
// store's checker would (the plain "rcpt" field as the store's JSON receipt, a known product, a
// transaction never seen before), credits the product's coins and answers with its own field
// cipher. Purchases it is told to lose are credited but answered with a server error, as when
// the answer is lost after the purchase was applied.
class ReceiptCheckingPeer
{
public:
    ReceiptCheckingPeer()
        : _server([this](const ReceivedRequest& request) { return Answer(request); })
    {
    }

    std::string BaseUrl() const { return _server.BaseUrl(); }
    int Paid() const
    {
        std::lock_guard lock(_mutex);
        return _paid;
    }
    std::set<std::string> Transactions() const
    {
        std::lock_guard lock(_mutex);
        return _transactions;
    }
    void LoseNextAnswer()
    {
        std::lock_guard lock(_mutex);
        _loseNext = true;
    }

private:
    static std::string Enc(const std::string& plain) { return IndependentCipher(ServerKey).Encrypt(plain); }

    static ScriptedAnswer Error(int code) { return {200, Json{{"_errCode", code}, {"_errMsg", "refused"}}.dump()}; }

    ScriptedAnswer Answer(const ReceivedRequest& request)
    {
        if (request.path == "/api/lgn")
        {
            return {200, Json{{"_td", request.fields.at("td")}, {"_tn", Enc("token-1")}}.dump()};
        }
        if (request.path == "/api/gtu")
        {
            std::lock_guard lock(_mutex);
            return {200, Json{{"_td", Enc("user-1")},
                              {"_cn", Enc("user-1," + std::to_string(_paid))},
                              {"_fcn", Enc("user-1,0")},
                              {"_tn", Enc("token-2")}}
                             .dump()};
        }
        if (request.path != "/api/vd")
        {
            return {404, R"({"_errCode":5001,"_errMsg":"no such path"})"};
        }
        const auto receipt = Json::parse(request.fields.at("rcpt"), nullptr, false);
        if (request.fields.at("plId") != "2" || !receipt.is_object() || !receipt.contains("productId") ||
            !receipt.contains("transactionId") || request.fields.at("gsig").empty())
        {
            return Error(5021);
        }
        const auto product = receipt["productId"].get<std::string>();
        const int coins = product == "gem_100" ? 100 : product == "gem_550" ? 550 : 0;
        std::lock_guard lock(_mutex);
        if (coins == 0)
        {
            return Error(5021);
        }
        if (!_transactions.insert(receipt["transactionId"].get<std::string>()).second)
        {
            return Error(5024);
        }
        _paid += coins;
        if (std::exchange(_loseNext, false))
        {
            return {500, "lost"};
        }
        return {200, Json{{"_td", Enc("user-1")},
                          {"_cn", Enc("user-1," + std::to_string(_paid))},
                          {"_fcn", Enc("user-1,0")},
                          {"_tn", Enc("token-2")},
                          {"_pct", "1767225600000"}}
                         .dump()};
    }

    mutable std::mutex _mutex;
    int _paid = 0;
    bool _loseNext = false;
    std::set<std::string> _transactions;
    ScriptedServer _server;
};

class ShopServiceTest : public Testing::ServiceFixture
{
protected:
    ShopServiceTest()
    {
        CoinBalance::Reset();
        Await(ZQ::Vantor::VantorClient::Setup(
            ZQ::Vantor::VantorClientConfig(0, 1000, peer.BaseUrl(), std::chrono::hours(24),
                                           std::make_shared<Engine::ProcessLogger>(), 16, ServerKey, 2),
            "user-1", "login-token"));
    }

    template <typename T> T Await(Engine::Task<T> task)
    {
        auto running = Engine::StartTask(std::move(task));
        EXPECT_TRUE(loop.RunUntil([&] { return running.IsDone(); }, 20'000'000));
        return running.Result();
    }

    static std::vector<int> ReceiptStatuses()
    {
        std::vector<int> statuses;
        for (const auto& row : DataModel::PlayerCacheInstance().PlayerReceiptEntities())
        {
            statuses.push_back(row.Status);
        }
        return statuses;
    }

    ReceiptCheckingPeer peer;
};
} // namespace

TEST_F(ShopServiceTest, AStoreReceiptIsCreditedByTheServerOnceAndEveryPurchaseHasItsOwnTransaction)
{
    const auto products = ShopService::CoinProducts();
    ASSERT_EQ(products.size(), 2u);
    EXPECT_EQ(products[1].ProductId, "gem_550");
    EXPECT_EQ(products[1].Coins, 550);

    EXPECT_EQ(Await(ShopService::BuyCoins(products[0].IapId)).Code, ShopResultCode::Success);
    EXPECT_EQ(Await(ShopService::BuyCoins(products[1].IapId)).Code, ShopResultCode::Success);
    EXPECT_EQ(peer.Paid(), 650);
    EXPECT_EQ(peer.Transactions().size(), 2u);
    // The coins are the server's answer, never counted on the device.
    EXPECT_EQ(CoinBalance::Current(), (CoinBalance::Coins{650, 0, true}));

    // The receipts are kept, validated, across a restart.
    Restart();
    EXPECT_EQ(ReceiptStatuses(), (std::vector<int>{ShopService::ReceiptValidated, ShopService::ReceiptValidated}));
    const auto& rows = DataModel::PlayerCacheInstance().PlayerReceiptEntities();
    EXPECT_EQ(rows[1].ProductId, "gem_550");
    EXPECT_EQ(rows[1].Price, 480);
    EXPECT_TRUE(peer.Transactions().contains(rows[1].TransactionId));
}

TEST_F(ShopServiceTest, ARefusedReceiptCreditsNothingAndALostAnswerLeavesThePurchasePending)
{
    // A product the store's server does not sell.
    auto products = DataModel::OutgameCacheInstance().Entities<IapProductEntity>();
    products[0].ProductId = "gem_unknown";
    Put(products);
    const auto refused = Await(ShopService::BuyCoins(products[0].IapId));
    EXPECT_EQ(refused.Code, ShopResultCode::Refused);
    EXPECT_EQ(peer.Paid(), 0);
    EXPECT_FALSE(CoinBalance::Current().IsKnown);

    // The server applied the purchase but its answer was lost: the receipt stays pending, so it
    // is not taken for refused.
    peer.LoseNextAnswer();
    const auto lost = Await(ShopService::BuyCoins(products[1].IapId));
    EXPECT_EQ(lost.Code, ShopResultCode::Failed);
    EXPECT_EQ(peer.Paid(), 550);
    EXPECT_EQ(ReceiptStatuses(), (std::vector<int>{ShopService::ReceiptRefused, ShopService::ReceiptPending}));

    // Validated again (after a restart), the server says it counted it already: the receipt is
    // validated and the coins are not counted twice.
    Restart();
    EXPECT_EQ(Await(ShopService::ValidatePendingReceipts()), 1);
    EXPECT_EQ(peer.Paid(), 550);
    EXPECT_EQ(peer.Transactions().size(), 1u);
    EXPECT_EQ(ReceiptStatuses(), (std::vector<int>{ShopService::ReceiptRefused, ShopService::ReceiptValidated}));
    EXPECT_EQ(Await(ShopService::ValidatePendingReceipts()), 0);
}

TEST_F(ShopServiceTest, HeartsThatCannotBeAddedAreRefusedBeforeAnyCoinIsSpent)
{
    HeartService::InitializeHeart();
    EXPECT_EQ(Await(ShopService::BuyHearts(1)).Code, ShopResultCode::HeartFull);
    HeartService::AddInfiniteHeart(600, Now);
    HeartService::UseHeart();
    EXPECT_EQ(Await(ShopService::BuyHearts(1)).Code, ShopResultCode::HeartInfinite);
    EXPECT_EQ(Await(ShopService::BuyHearts(99)).Code, ShopResultCode::UnknownProduct);
    // Nothing reached the server but the sign-in.
    EXPECT_TRUE(peer.Transactions().empty());
}
