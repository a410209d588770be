#pragma once

#include <algorithm>
#include <vector>

namespace Tessel
{

// The id for a new row of a player list table: one past the largest id, 1 for an empty table.
template <class TEntity> int NextPrimaryIndex(const std::vector<TEntity>& rows)
{
    int next = 1;
    for (const auto& row : rows)
    {
        next = std::max(next, row.PrimaryIndex + 1);
    }
    return next;
}

} // namespace Tessel
