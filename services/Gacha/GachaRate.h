#pragma once

#include "data/MasterTables.h"

namespace Tessel
{

// The display rate of one pattern row: the chance, from 0 to 1, that one draw gives it.
struct GachaRate
{
    Gacha::PatternEntity Pattern;
    double Rate = 0;
};

} // namespace Tessel
