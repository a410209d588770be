#pragma once

#include "shared/Extension/EnumExt.h"

#include <string>

namespace ZQ::Vantor::Domain
{

// The kinds of gameplay actions reported to the game server.
enum class ActionLogType
{
    StageClear = 0,
    AddHeart = 1,
    AddInfiniteHeart = 2,
    UseHeart = 3,
    GrantItem = 4,
    UseItem = 5,
    GrantChancePoint = 6,
    ClearMission = 7,
    ReceiveMissionReward = 8,
};

// The LogTypeId sent for an action: its name with an underscore wherever a lower-case letter
// is followed by an upper-case one, lower-cased ("stage_clear"). Logs "logTypeString = " and
// the result.
std::string ToLogTypeId(ActionLogType type);

} // namespace ZQ::Vantor::Domain

template <> struct Shared::Extension::EnumValues<ZQ::Vantor::Domain::ActionLogType>
{
    using T = ZQ::Vantor::Domain::ActionLogType;
    static constexpr std::array<EnumEntry<T>, 9> Entries{{
        {T::StageClear, "StageClear"},
        {T::AddHeart, "AddHeart"},
        {T::AddInfiniteHeart, "AddInfiniteHeart"},
        {T::UseHeart, "UseHeart"},
        {T::GrantItem, "GrantItem"},
        {T::UseItem, "UseItem"},
        {T::GrantChancePoint, "GrantChancePoint"},
        {T::ClearMission, "ClearMission"},
        {T::ReceiveMissionReward, "ReceiveMissionReward"},
    }};
};
