#pragma once

#include "puzzle/Vocabulary/EnumNames.h"

namespace Tessel
{

// How a rainbow effect clears its pieces.
enum class RainbowEffectType : int
{
    Normal = 0,
    Bomb = 1,
};

template <> struct EnumTraits<RainbowEffectType>
{
    static constexpr std::array<EnumEntry<RainbowEffectType>, 2> Entries{{
        {RainbowEffectType::Normal, "Normal"},
        {RainbowEffectType::Bomb, "Bomb"},
    }};
};

} // namespace Tessel
