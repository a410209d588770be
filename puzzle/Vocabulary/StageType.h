/*
 * Numbers the two kinds of stage and pairs each with its name as text.
 */
#pragma once

#include "puzzle/Vocabulary/EnumNames.h"

namespace Tessel
{

// The kinds of stage.
enum class StageType : int
{
    Normal = 0,
    Extra = 1,
};

template <> struct EnumTraits<StageType>
{
    static constexpr std::array<EnumEntry<StageType>, 2> Entries{{
        {StageType::Normal, "Normal"},
        {StageType::Extra, "Extra"},
    }};
};

} // namespace Tessel
