#pragma once

namespace Tessel
{

// What the map scene is opened with: the stage to show first (0: the latest open one).
struct MapContext
{
    int FocusStageId = 0;
};

} // namespace Tessel
