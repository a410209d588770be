/*
 * Numbers the conveyor directions and gives each the exact name that the lookups in EnumNames.h
 * scan for.
 */
#pragma once

#include "puzzle/Vocabulary/EnumNames.h"

namespace Tessel
{

// The direction a belt conveyor cell carries its piece.
enum class BeltConveyorDirectionType : int
{
    None = 0,
    Up = 1,
    Down = 2,
    Left = 3,
    Right = 4,
};

template <> struct EnumTraits<BeltConveyorDirectionType>
{
    // ParseEnum accepts "Left" or "3" for Left, but not "left", because names are compared
    // case-sensitively.
    static constexpr std::array<EnumEntry<BeltConveyorDirectionType>, 5> Entries{{
        {BeltConveyorDirectionType::None, "None"},
        {BeltConveyorDirectionType::Up, "Up"},
        {BeltConveyorDirectionType::Down, "Down"},
        {BeltConveyorDirectionType::Left, "Left"},
        {BeltConveyorDirectionType::Right, "Right"},
    }};
};

} // namespace Tessel
