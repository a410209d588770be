#pragma once

namespace Tessel
{

// The chi-square distribution, for checking observed draws against their rates.
class ChiSquare
{
public:
    // P(X <= x) for degreesOfFreedom >= 1.
    static double Cdf(double x, int degreesOfFreedom);
    // The x at which Cdf reaches p (0 < p < 1), to about 1e-9.
    static double Quantile(double p, int degreesOfFreedom);
};

} // namespace Tessel
