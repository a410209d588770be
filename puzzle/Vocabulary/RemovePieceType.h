/*
 * Numbers the causes of a removal from 0 and pairs each with its name as text.
 */
#pragma once

#include "puzzle/Vocabulary/EnumNames.h"

namespace Tessel
{

// Why a piece leaves the board.
enum class RemovePieceType : int
{
    Link = 0,
    Special = 1,
    Skill = 2,
    Rescue = 3,
    Item = 4,
    Boss = 5,
};

template <> struct EnumTraits<RemovePieceType>
{
    // A new cause needs a row here and a larger size, as the array does not grow by itself.
    static constexpr std::array<EnumEntry<RemovePieceType>, 6> Entries{{
        {RemovePieceType::Link, "Link"},
        {RemovePieceType::Special, "Special"},
        {RemovePieceType::Skill, "Skill"},
        {RemovePieceType::Rescue, "Rescue"},
        {RemovePieceType::Item, "Item"},
        {RemovePieceType::Boss, "Boss"},
    }};
};

} // namespace Tessel
