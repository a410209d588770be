#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace Tessel
{

// Weighted draws on the engine's global random generator (Engine::Random).
class LotteryUtility
{
public:
    struct LotData
    {
        std::int32_t Id = 0;
        float Weight = 0;
    };

    // One entry, with a chance of its weight in the total: the entries ordered by weight
    // (ascending, equal weights in list order), r drawn from 0 to the total (both ends included),
    // then the walk of WeightPickAt. nullopt for an empty list.
    static std::optional<LotData> WeightPick(const std::vector<LotData>& list);
    // count independent picks from the same list (with replacement); empty when count < 1 or
    // the list is empty.
    static std::vector<LotData> WeightPick(const std::vector<LotData>& list, int count);

    // The walk for a given r: over the entries ordered by weight, the first whose weight is
    // above what is left of r, taking each passed weight off r; the first ordered entry (the
    // lightest) when the walk ends without a pick (r equal to the total, or all weights zero).
    static std::optional<LotData> WeightPickAt(const std::vector<LotData>& list, float r);
};

} // namespace Tessel
