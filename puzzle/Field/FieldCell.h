#pragma once

#include <utility>

namespace Tessel
{

// A cell of the board as (line index, row index).
using FieldCell = std::pair<int, int>;

} // namespace Tessel
