#pragma once

#include "puzzle/Vocabulary/ClearConditionsType.h"

#include <utility>
#include <vector>

namespace Tessel
{

// The goals of a stage in file order: condition → count.
using MissionDictionary = std::vector<std::pair<ClearConditionsType, int>>;

} // namespace Tessel
