/*
 * Turns cost types into the names and prices that screens show, with ConvertUtility supplying the
 * names of types not listed here.
 */
#include "game/OutGame/CurrencyNames.h"

#include "services/Item/ConvertUtility.h"

#include <fmt/format.h>

namespace Tessel
{

std::string CurrencyNames::Of(ItemType costType)
{
    switch (costType)
    {
    case ItemType::Money:
        return Money;
    case ItemType::Coin:
        return PaidCoin;
    case ItemType::FreeCoin:
        return FreeCoin;
    case ItemType::AllCoin:
        return Coin;
    case ItemType::SaladSmall:
        return "サラダ（小）";
    case ItemType::SaladMedium:
        return "サラダ（中）";
    case ItemType::SaladLarge:
        return "サラダ（大）";
    default:
        return ConvertUtility::ItemType2Str(costType);
    }
}

std::string CurrencyNames::Price(ItemType costType, int amount)
{
    // The amount decides first: 0 reads "無料" whatever the type, without a name lookup, while
    // AllCoin with 50 reads "コイン 50".
    return amount == 0 ? std::string("無料") : fmt::format("{} {}", Of(costType), amount);
}

} // namespace Tessel
