#pragma once

#include <cstddef>
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <vector>

namespace Courier
{

struct LinqExtentions
{
    // Consecutive groups of chunkSize items of the sequence, in order; the last may be shorter.
    // A chunkSize of 0 or less throws std::invalid_argument naming the argument "chunkSize".
    template <std::ranges::input_range Range>
    static auto Chunk(Range&& source, int chunkSize)
        -> std::vector<std::vector<std::ranges::range_value_t<Range>>>
    {
        if (chunkSize <= 0)
        {
            throw std::invalid_argument("Chunk size must be greater than 0. (Parameter 'chunkSize')");
        }
        std::vector<std::vector<std::ranges::range_value_t<Range>>> chunks;
        for (auto&& item : source)
        {
            if (chunks.empty() || chunks.back().size() == static_cast<std::size_t>(chunkSize))
            {
                chunks.emplace_back().reserve(static_cast<std::size_t>(chunkSize));
            }
            chunks.back().push_back(item);
        }
        return chunks;
    }
};

} // namespace Courier
