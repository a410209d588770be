#pragma once

#include "services/Item/ItemType.h"

#include <string>

namespace Tessel
{

// The one name of each currency (and of the items counted like one) on every screen.
struct CurrencyNames
{
    static constexpr const char* Money = "ゴールド";
    static constexpr const char* PaidCoin = "有償コイン";
    static constexpr const char* FreeCoin = "無償コイン";
    // A price that either kind of coin pays.
    static constexpr const char* Coin = "コイン";

    // The name of the currency a price of the cost type is paid in, or of an item counted like
    // one (the salads); the type's master-data name for anything else.
    static std::string Of(ItemType costType);
    // "ゴールド 100", "無料" for a price of 0.
    static std::string Price(ItemType costType, int amount);
};

} // namespace Tessel
