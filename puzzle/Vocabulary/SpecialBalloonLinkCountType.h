/*
 * Keeps fewer classes than SpecialPieceType has effects: a single OneLine here, for example,
 * beside four line directions there.
 */
#pragma once

#include "puzzle/Vocabulary/EnumNames.h"

namespace Tessel
{

// The class of special a chain length announces.
enum class SpecialBalloonLinkCountType : int
{
    None = 0,
    OneLine = 1,
    Cross = 2,
    Bomb = 3,
    Rainbow = 4,
};

template <> struct EnumTraits<SpecialBalloonLinkCountType>
{
    // Rows follow the values from 0 to 4, so a new class belongs in both places.
    static constexpr std::array<EnumEntry<SpecialBalloonLinkCountType>, 5> Entries{{
        {SpecialBalloonLinkCountType::None, "None"},
        {SpecialBalloonLinkCountType::OneLine, "OneLine"},
        {SpecialBalloonLinkCountType::Cross, "Cross"},
        {SpecialBalloonLinkCountType::Bomb, "Bomb"},
        {SpecialBalloonLinkCountType::Rainbow, "Rainbow"},
    }};
};

} // namespace Tessel
