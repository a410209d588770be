/*
 * Picks entries at random in proportion to their weights: ByWeight sorts a copy, Total sums it,
 * and Walk finds the entry a random number falls on. Both WeightPick overloads sort before they
 * sum and walk, so the sum and the walk use the same order.
 */
#include "services/Gacha/LotteryUtility.h"

#include "engine/Files/Random.h"

#include <algorithm>

namespace Tessel
{

namespace
{
std::vector<LotteryUtility::LotData> ByWeight(std::vector<LotteryUtility::LotData> list)
{
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.Weight < b.Weight; });
    return list;
}

float Total(const std::vector<LotteryUtility::LotData>& list)
{
    float total = 0;
    for (const auto& entry : list)
    {
        total += entry.Weight;
    }
    return total;
}

std::optional<LotteryUtility::LotData> Walk(const std::vector<LotteryUtility::LotData>& ordered, float r)
{
    if (ordered.empty())
    {
        return std::nullopt;
    }
    // With weights 1, 3 and 6 and r = 2.5, the first entry is passed, leaving 1.5, and 1.5 < 3
    // picks the second.
    for (const auto& entry : ordered)
    {
        if (r < entry.Weight)
        {
            return entry;
        }
        r -= entry.Weight;
    }
    return ordered.front();
}
} // namespace

std::optional<LotteryUtility::LotData> LotteryUtility::WeightPickAt(const std::vector<LotData>& list, float r)
{
    return Walk(ByWeight(list), r);
}

std::optional<LotteryUtility::LotData> LotteryUtility::WeightPick(const std::vector<LotData>& list)
{
    if (list.empty())
    {
        return std::nullopt;
    }
    const auto ordered = ByWeight(list);
    return Walk(ordered, Engine::Random::Range(0.0f, Total(ordered)));
}

std::vector<LotteryUtility::LotData> LotteryUtility::WeightPick(const std::vector<LotData>& list, int count)
{
    std::vector<LotData> picks;
    if (count < 1 || list.empty())
    {
        return picks;
    }
    const auto ordered = ByWeight(list);
    const auto total = Total(ordered);
    picks.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        // The dereference relies on the empty check above, as Walk returns nullopt only for an
        // empty list.
        picks.push_back(*Walk(ordered, Engine::Random::Range(0.0f, total)));
    }
    return picks;
}

} // namespace Tessel
