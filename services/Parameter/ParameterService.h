#pragma once

#include "puzzle/InGameData.h"

#include <string_view>

namespace Tessel
{

// The tuning numbers of master data (table `parameter`, keyword → number). Reads the outgame
// cache. Main thread only.
class ParameterService
{
public:
    // The number of the first row with the keyword; 0 when there is none.
    static float GetNumber(std::string_view keyword);
    // Every keyword with its number (the first row of a repeated keyword wins).
    static ParameterDictionary All();
};

} // namespace Tessel
