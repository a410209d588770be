/*
 * Looks a cell up with find, so reading an absent cell adds nothing to the layer.
 */
#include "puzzle/Stage/FieldLayer.h"

namespace Tessel
{

int LayerValue(const FieldLayer& layer, int line, int row)
{
    auto lineIt = layer.find(line);
    if (lineIt == layer.end())
    {
        return 0;
    }
    auto rowIt = lineIt->second.find(row);
    return rowIt == lineIt->second.end() ? 0 : rowIt->second;
}

} // namespace Tessel
