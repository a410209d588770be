#pragma once

#include "puzzle/Vocabulary/EnumNames.h"

namespace Tessel
{

// The kinds of wall on a cell edge.
enum class BlockLineType : int
{
    None = 0,
    Unbreakable = 1,
    Breakable = 2,
};

template <> struct EnumTraits<BlockLineType>
{
    static constexpr std::array<EnumEntry<BlockLineType>, 3> Entries{{
        {BlockLineType::None, "None"},
        {BlockLineType::Unbreakable, "Unbreakable"},
        {BlockLineType::Breakable, "Breakable"},
    }};
};

} // namespace Tessel
