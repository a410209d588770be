/*
 * Gives the items fixed numbers and names for generic code to look up.
 */
#pragma once

#include "puzzle/Vocabulary/EnumNames.h"

namespace Tessel
{

// The helper items usable during a stage.
enum class ItemSkillType : int
{
    None = 0,
    Boost = 1,
    VerticalAll = 2,
    HorizontalAll = 3,
    // Takes the target's kind wherever it stands: aimed at one Kelvo of a full edge, it takes all
    // five.
    Smartphone = 4,
};

template <> struct EnumTraits<ItemSkillType>
{
    static constexpr std::array<EnumEntry<ItemSkillType>, 5> Entries{{
        {ItemSkillType::None, "None"},
        {ItemSkillType::Boost, "Boost"},
        {ItemSkillType::VerticalAll, "VerticalAll"},
        {ItemSkillType::HorizontalAll, "HorizontalAll"},
        {ItemSkillType::Smartphone, "Smartphone"},
    }};
};

} // namespace Tessel
