#pragma once

#include "puzzle/Vocabulary/EnumNames.h"

namespace Tessel
{

// What lies on or under a board cell (the stage file's "Gimmick" layer).
enum class GimmickType : int
{
    None = 0,
    Bubble1 = 1,
    Bubble2 = 2,
    Cage = 21,
    Ice1 = 31,
    Ice2 = 32,
    Garage = 41,
    BossPosition = 61,
};

template <> struct EnumTraits<GimmickType>
{
    static constexpr std::array<EnumEntry<GimmickType>, 8> Entries{{
        {GimmickType::None, "None"},
        {GimmickType::Bubble1, "Bubble1"},
        {GimmickType::Bubble2, "Bubble2"},
        {GimmickType::Cage, "Cage"},
        {GimmickType::Ice1, "Ice1"},
        {GimmickType::Ice2, "Ice2"},
        {GimmickType::Garage, "Garage"},
        {GimmickType::BossPosition, "BossPosition"},
    }};
};

} // namespace Tessel
