/*
 * Checks the chi-square quantile against printed values and the distribution function against a
 * closed form.
 */
#include "services/Gacha/ChiSquare.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Tessel;

TEST(ChiSquareTest, QuantilesMatchThePublishedTable)
{
    // The 0.999 and 0.95 quantiles as printed in standard statistical tables.
    struct Case
    {
        double p;
        int degrees;
        double quantile;
    };
    for (const auto& c : std::vector<Case>{{0.999, 1, 10.828},
                                           {0.999, 3, 16.266},
                                           {0.999, 10, 29.588},
                                           {0.999, 50, 86.661},
                                           {0.95, 2, 5.991},
                                           {0.95, 30, 43.773}})
    {
        // The tables print three decimals, hence the tolerance of 0.001.
        EXPECT_NEAR(ChiSquare::Quantile(c.p, c.degrees), c.quantile, 0.001) << c.p << ", " << c.degrees;
    }
    // With 2 degrees the distribution is 1 - exp(-x / 2), so x = 2 gives about 0.632.
    EXPECT_NEAR(ChiSquare::Cdf(2.0, 2), 1 - std::exp(-1.0), 1e-12);
}
