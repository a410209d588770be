#pragma once

#include "data/MasterTables.h"
#include "data/PlayerTables.h"
#include "engine/Tasks/Task.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace Tessel
{

// How a purchase in the shop ended.
enum class ShopResultCode
{
    Success,
    // The coin price is more than the coins held (the server refused the spend).
    LackCoin,
    // The hearts bought would pass the maximum.
    HeartFull,
    // Hearts are unlimited right now, so hearts cannot be added.
    HeartInfinite,
    // The store's receipt was refused by the game server.
    Refused,
    // The call failed or its outcome is unknown (a pending receipt stays recorded).
    Failed,
    // The product is not in master data.
    UnknownProduct,
};

struct ShopResult
{
    ShopResultCode Code = ShopResultCode::Failed;
    std::exception_ptr Error;
};

// A coin product of the shop: a `shop_coin` row with its `iap_product`.
struct CoinProduct
{
    int IapId = 0;
    std::string ProductId;
    // The paid coins it credits (amount and bonus_amount).
    int Coins = 0;
    // The price in yen.
    int Price = 0;
};

// The shop: coins bought in the store and hearts bought with coins. Main thread only.
//
// A coin purchase takes the development store's receipt, records it in player_receipt as pending,
// and has the game server validate it (ValidatePaidCurrencyFor…): the server alone credits the
// coins, and the balances of its answer are published (CoinBalance). A validated receipt is
// marked 1, one the server refuses 2; a call whose outcome is unknown leaves it pending (0), to
// be validated again later (ValidatePendingReceipts). A receipt the server answers as already
// counted (5024) is one whose earlier answer was lost: it is marked validated, without coins
// twice.
//
// A heart purchase checks that the hearts can be added, pays the coin price (AllCoin: free
// coins first) through CoinSpend under the route "shop_heart:{id}", then adds the hearts
// (shop_heart_type "Heart": `heart` hearts) or starts an unlimited period ("InfiniteHeart":
// `interval` minutes).
class ShopService
{
public:
    static constexpr int ReceiptPending = 0;
    static constexpr int ReceiptValidated = 1;
    static constexpr int ReceiptRefused = 2;
    // The currency unit the store reports prices in.
    static constexpr const char* CurrencyUnit = "JPY";

    // The coin products in shop_coin order; rows whose iap_product is missing are left out.
    static std::vector<CoinProduct> CoinProducts();
    static std::vector<ShopHeartEntity> HeartProducts();

    static Engine::Task<ShopResult> BuyCoins(int iapId);
    // Validates again every pending receipt, in order; answers how many are validated now.
    static Engine::Task<int> ValidatePendingReceipts();
    static Engine::Task<ShopResult> BuyHearts(int shopHeartId);

private:
    static Engine::Task<ShopResult> Validate(PlayerReceipt receipt);
};

} // namespace Tessel
