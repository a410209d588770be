/*
 * Numbers the special effects from 0 to 11 and names them; the angle in a name is measured from
 * the vertical board line.
 */
#pragma once

#include "puzzle/Vocabulary/EnumNames.h"

namespace Tessel
{

// The effects of special pieces: lines, crosses, bombs and rainbows.
enum class SpecialPieceType : int
{
    None = 0,
    Line0 = 1,
    // Rises to the right: from (1, 0) it also takes (2, 1), (3, 2) and (4, 3).
    Line45 = 2,
    Line90 = 3,
    Line135 = 4,
    Cross0 = 5,
    Cross45 = 6,
    Bomb3x3 = 7,
    Bomb5x5 = 8,
    // Takes the kind removed last, which the caller passes in, and not the kind at its own cell.
    Rainbow = 9,
    RainbowBomb = 10,
    RainbowRainbow = 11,
};

template <> struct EnumTraits<SpecialPieceType>
{
    static constexpr std::array<EnumEntry<SpecialPieceType>, 12> Entries{{
        {SpecialPieceType::None, "None"},
        {SpecialPieceType::Line0, "Line0"},
        {SpecialPieceType::Line45, "Line45"},
        {SpecialPieceType::Line90, "Line90"},
        {SpecialPieceType::Line135, "Line135"},
        {SpecialPieceType::Cross0, "Cross0"},
        {SpecialPieceType::Cross45, "Cross45"},
        {SpecialPieceType::Bomb3x3, "Bomb3x3"},
        {SpecialPieceType::Bomb5x5, "Bomb5x5"},
        {SpecialPieceType::Rainbow, "Rainbow"},
        {SpecialPieceType::RainbowBomb, "RainbowBomb"},
        {SpecialPieceType::RainbowRainbow, "RainbowRainbow"},
    }};
};

} // namespace Tessel
