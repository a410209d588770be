/*
 * Runs single draws through the same lottery calls as a real normal draw, counts them against the
 * display rates and sums up the deviation as one chi-square figure with its critical value.
 */
#include "services/Gacha/GachaDrawStatistics.h"

#include "services/Gacha/ChiSquare.h"
#include "services/Gacha/GachaLotService.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace Tessel
{

GachaDrawStatistics GachaDrawStatistics::Simulate(int gachaId, int draws)
{
    if (draws < 1 || draws > MaxDraws)
    {
        throw std::invalid_argument(
            fmt::format("the number of draws must be 1 to {}, not {}", MaxDraws, draws));
    }
    GachaDrawStatistics statistics;
    statistics.Draws = draws;
    for (const auto& rate : GachaLotService::GetGachaRate(gachaId))
    {
        statistics.Items.push_back({rate.Pattern, rate.Rate, 0, 0});
    }
    for (int i = 0; i < draws; ++i)
    {
        // Each draw repeats both stages: first a pattern type, then a pattern within it.
        const auto types = GachaLotService::LotPtnIdFromNormalTable(gachaId, 1);
        const auto item = types.empty() ? std::nullopt : GachaLotService::LotItemFromGachaPtn(types.front());
        bool counted = false;
        for (auto& share : statistics.Items)
        {
            if (item && share.Pattern.PtnId == item->PtnId)
            {
                ++share.Count;
                counted = true;
                break;
            }
        }
        // A draw also counts as failed when its pattern is not among the rated items.
        statistics.FailedDraws += counted ? 0 : 1;
    }
    int categories = 0;
    for (auto& share : statistics.Items)
    {
        share.Share = static_cast<double>(share.Count) / draws;
        if (share.Rate > 0)
        {
            // At rate 0.25 and 100 draws 25 are expected, so a count of 30 adds 5 * 5 / 25 = 1.
            // Items with rate 0 are left out, as they would divide by zero.
            const double expected = share.Rate * draws;
            statistics.ChiSquare += (share.Count - expected) * (share.Count - expected) / expected;
            ++categories;
        }
    }
    statistics.DegreesOfFreedom = std::max(0, categories - 1);
    // With fewer than two rated items there is nothing to compare, so the critical value stays 0.
    statistics.Critical999 =
        statistics.DegreesOfFreedom > 0 ? ChiSquare::Quantile(0.999, statistics.DegreesOfFreedom) : 0;
    return statistics;
}

} // namespace Tessel
