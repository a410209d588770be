#pragma once

#include "services/Gacha/GachaRate.h"

#include <cstdint>
#include <vector>

namespace Tessel
{

// Draws of a gacha's normal table without paying, set against its display rates: how often each
// item came out, and Pearson's chi-square statistic of the counts against the rates.
struct GachaDrawStatistics
{
    struct ItemShare
    {
        Gacha::PatternEntity Pattern;
        double Rate = 0;
        std::int64_t Count = 0;
        // Count divided by the draws.
        double Share = 0;
    };

    // The most draws one simulation runs.
    static constexpr int MaxDraws = 10'000'000;

    std::vector<ItemShare> Items;
    int Draws = 0;
    // Draws that found no pattern row.
    int FailedDraws = 0;
    double ChiSquare = 0;
    // The items with a rate above 0, less one.
    int DegreesOfFreedom = 0;
    // The 0.999 quantile of the chi-square distribution with DegreesOfFreedom.
    double Critical999 = 0;

    // Draws one item from the normal table `draws` times (1 to MaxDraws, std::invalid_argument
    // otherwise) on the engine's random generator.
    static GachaDrawStatistics Simulate(int gachaId, int draws);
};

} // namespace Tessel
