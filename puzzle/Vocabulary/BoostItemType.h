/*
 * Numbers the boost items and pairs each with its name for the lookups in EnumNames.h.
 */
#pragma once

#include "puzzle/Vocabulary/EnumNames.h"

namespace Tessel
{

// Items chosen before a stage.
enum class BoostItemType : int
{
    None = 0,
    Move3 = 1,
    Rainbow = 2,
    Bomb = 3,
    ScoreUp10 = 4,
};

template <> struct EnumTraits<BoostItemType>
{
    // ParseEnum reads "3" as Bomb and rejects "5", which no entry defines; ParseEnumName rejects
    // both.
    static constexpr std::array<EnumEntry<BoostItemType>, 5> Entries{{
        {BoostItemType::None, "None"},
        {BoostItemType::Move3, "Move3"},
        {BoostItemType::Rainbow, "Rainbow"},
        {BoostItemType::Bomb, "Bomb"},
        {BoostItemType::ScoreUp10, "ScoreUp10"},
    }};
};

} // namespace Tessel
