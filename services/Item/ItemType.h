#pragma once

#include "shared/Extension/EnumExt.h"

namespace Tessel
{

// The kinds of things the game hands out, sells and counts. Master data writes them as names.
enum class ItemType : int
{
    None = 0,
    SaladSmall = 1,
    SaladMedium = 2,
    SaladLarge = 3,
    Money = 4,
    HelperItem = 5,
    BoostItem = 6,
    InfiniteBoostItem = 7,
    Furniture = 8,
    Fluffer = 9,
    Heart = 10,
    InfiniteHeart = 11,
    Coin = 12,
    FreeCoin = 13,
    AllCoin = 14,
    Medal = 15,
    ChancePoint = 16,
    StageClear = 17,
    StageAllClear = 18,
    BonusStageClear = 19,
};

} // namespace Tessel

template <> struct Shared::Extension::EnumValues<Tessel::ItemType>
{
    using T = Tessel::ItemType;
    static constexpr std::array<EnumEntry<T>, 20> Entries{{
        {T::None, "None"},
        {T::SaladSmall, "SaladSmall"},
        {T::SaladMedium, "SaladMedium"},
        {T::SaladLarge, "SaladLarge"},
        {T::Money, "Money"},
        {T::HelperItem, "HelperItem"},
        {T::BoostItem, "BoostItem"},
        {T::InfiniteBoostItem, "InfiniteBoostItem"},
        {T::Furniture, "Furniture"},
        {T::Fluffer, "Fluffer"},
        {T::Heart, "Heart"},
        {T::InfiniteHeart, "InfiniteHeart"},
        {T::Coin, "Coin"},
        {T::FreeCoin, "FreeCoin"},
        {T::AllCoin, "AllCoin"},
        {T::Medal, "Medal"},
        {T::ChancePoint, "ChancePoint"},
        {T::StageClear, "StageClear"},
        {T::StageAllClear, "StageAllClear"},
        {T::BonusStageClear, "BonusStageClear"},
    }};
};
