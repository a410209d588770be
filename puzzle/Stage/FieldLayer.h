#pragma once

#include <map>

namespace Tessel
{

// One layer of a stage board: line index → (row index → value). A missing line or row reads
// as 0.
using FieldLayer = std::map<int, std::map<int, int>>;

// The value at (line, row), 0 when absent.
int LayerValue(const FieldLayer& layer, int line, int row);

} // namespace Tessel
