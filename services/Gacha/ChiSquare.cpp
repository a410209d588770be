/*
 * Computes chi-square probabilities from the incomplete gamma function and inverts them by
 * bisection.
 */
#include "services/Gacha/ChiSquare.h"

#include <cmath>

namespace Tessel
{

namespace
{
// The regularised lower incomplete gamma function P(a, x): its series below a + 1, else one
// minus the continued fraction of the upper function (Lentz's method). Both loops are bounded.
double LowerGamma(double a, double x)
{
    if (x <= 0)
    {
        return 0;
    }
    // The factor shared by both branches is kept as a logarithm, since the power and the gamma
    // function could each overflow for a large a.
    const double logPrefix = a * std::log(x) - x - std::lgamma(a);
    if (x < a + 1)
    {
        double term = 1.0 / a;
        double sum = term;
        for (int n = 1; n < 10000 && std::abs(term) > std::abs(sum) * 1e-15; ++n)
        {
            term *= x / (a + n);
            sum += term;
        }
        return sum * std::exp(logPrefix);
    }
    constexpr double tiny = 1e-300;
    double b = x + 1 - a;
    double c = 1 / tiny;
    double d = 1 / b;
    double h = d;
    for (int i = 1; i < 10000; ++i)
    {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        // Values too near zero are replaced by tiny, so the divisions by d and c stay finite.
        d = std::abs(d) < tiny ? tiny : d;
        c = b + an / c;
        c = std::abs(c) < tiny ? tiny : c;
        d = 1 / d;
        const double delta = d * c;
        h *= delta;
        if (std::abs(delta - 1) < 1e-15)
        {
            break;
        }
    }
    return 1 - std::exp(logPrefix) * h;
}
} // namespace

double ChiSquare::Cdf(double x, int degreesOfFreedom)
{
    // A chi-square variable with k degrees of freedom has the distribution P(k / 2, x / 2).
    return LowerGamma(degreesOfFreedom / 2.0, x / 2.0);
}

double ChiSquare::Quantile(double p, int degreesOfFreedom)
{
    double low = 0;
    double high = 10.0 + 10.0 * degreesOfFreedom;
    // Doubles the upper bound until it encloses the answer, which relies on p being below 1.
    while (Cdf(high, degreesOfFreedom) < p)
    {
        high *= 2;
    }
    // For one degree of freedom the range starts at 20 wide and takes about 35 halvings.
    for (int i = 0; i < 200 && high - low > 1e-9; ++i)
    {
        const double middle = (low + high) / 2;
        (Cdf(middle, degreesOfFreedom) < p ? low : high) = middle;
    }
    return (low + high) / 2;
}

} // namespace Tessel
