#pragma once

#include "puzzle/InGameData.h"

namespace Tessel
{

// What the in-game scene is opened with: the record of the stage run the map started.
struct InGameContext
{
    InGameData Data;
};

} // namespace Tessel
