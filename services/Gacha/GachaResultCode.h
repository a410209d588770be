/*
 * Lists the outcomes of a gacha play and registers their names for EnumExt, which the failure log
 * of a play uses to print a code as text.
 */
#pragma once

#include "shared/Extension/EnumExt.h"

namespace Tessel::Gacha
{

// How a gacha play ended.
enum class ResultCode : int
{
    Fail = 0,
    Success = 1,
    OutOfTerm = 2,
    LotFail = 3,
    LackMoney = 4,
    InvailedSpendCoinType = 5,
    FailCoinCost = 6,
    UseCostFail = 7,
    InvalidReward = 8,
    // The option's play limit (limit_play_type, limit_play_count) is reached.
    LimitOver = 9,
};

} // namespace Tessel::Gacha

template <> struct Shared::Extension::EnumValues<Tessel::Gacha::ResultCode>
{
    using T = Tessel::Gacha::ResultCode;
    // One entry per code, in enum order: a new code needs its own entry and a size raised from 10,
    // or it has no name here.
    static constexpr std::array<EnumEntry<T>, 10> Entries{{
        {T::Fail, "Fail"},
        {T::Success, "Success"},
        {T::OutOfTerm, "OutOfTerm"},
        {T::LotFail, "LotFail"},
        {T::LackMoney, "LackMoney"},
        {T::InvailedSpendCoinType, "InvailedSpendCoinType"},
        {T::FailCoinCost, "FailCoinCost"},
        {T::UseCostFail, "UseCostFail"},
        {T::InvalidReward, "InvalidReward"},
        {T::LimitOver, "LimitOver"},
    }};
};
