#pragma once

#include "puzzle/Vocabulary/EnumNames.h"

namespace Tessel
{

// The cut-in shown for the number of removal passes of a move.
enum class ChainType : int
{
    None = 0,
    Good = 3,
    Great = 4,
    Excellent = 5,
};

template <> struct EnumTraits<ChainType>
{
    static constexpr std::array<EnumEntry<ChainType>, 4> Entries{{
        {ChainType::None, "None"},
        {ChainType::Good, "Good"},
        {ChainType::Great, "Great"},
        {ChainType::Excellent, "Excellent"},
    }};
};

} // namespace Tessel
