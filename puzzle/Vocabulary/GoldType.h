#pragma once

#include "puzzle/Vocabulary/EnumNames.h"

namespace Tessel
{

// The shapes of gold blocks under ice, lines wide by rows tall.
enum class GoldType : int
{
    Gold1X2 = 0,
    Gold2X1 = 1,
    Gold2X2 = 2,
    Gold2X3 = 3,
    Gold3X2 = 4,
};

template <> struct EnumTraits<GoldType>
{
    static constexpr std::array<EnumEntry<GoldType>, 5> Entries{{
        {GoldType::Gold1X2, "Gold1X2"},
        {GoldType::Gold2X1, "Gold2X1"},
        {GoldType::Gold2X2, "Gold2X2"},
        {GoldType::Gold2X3, "Gold2X3"},
        {GoldType::Gold3X2, "Gold3X2"},
    }};
};

} // namespace Tessel
