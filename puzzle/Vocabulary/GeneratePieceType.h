#pragma once

#include "puzzle/Vocabulary/EnumNames.h"

namespace Tessel
{

// What a line generates when it needs a new piece.
enum class GeneratePieceType : int
{
    Random = 0,
    Cat = 1,
};

template <> struct EnumTraits<GeneratePieceType>
{
    static constexpr std::array<EnumEntry<GeneratePieceType>, 2> Entries{{
        {GeneratePieceType::Random, "Random"},
        {GeneratePieceType::Cat, "Cat"},
    }};
};

} // namespace Tessel
