#include "tools/devserver/FaultInjector.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace Tessel::DevServer;

namespace
{
FaultSettings Settings(std::uint64_t seed, FaultRates rates)
{
    FaultSettings settings;
    settings.seed = seed;
    settings.rates = rates;
    settings.delay = std::chrono::milliseconds(150);
    return settings;
}

std::vector<int> Sequence(FaultInjector& faults, int count)
{
    std::vector<int> kinds;
    for (int i = 0; i < count; ++i)
    {
        auto d = faults.NextFor("/api/gtu");
        kinds.push_back((d.drop ? 1 : 0) | (d.serverError ? 2 : 0) | (d.expireToken ? 4 : 0) |
                        (d.delay.count() ? 8 : 0));
    }
    return kinds;
}
} // namespace

TEST(FaultInjectorTest, TheSameSeedGivesTheSameFaultsInArrivalOrder)
{
    FaultRates rates{.drop = 0.2, .delay = 0.2, .serverError = 0.2, .tokenExpiry = 0.2};
    FaultInjector first(Settings(42, rates));
    FaultInjector second(Settings(42, rates));
    FaultInjector other(Settings(43, rates));
    auto sequence = Sequence(first, 200);
    EXPECT_EQ(Sequence(second, 200), sequence);
    EXPECT_NE(Sequence(other, 200), sequence);
    FaultInjector fresh(Settings(42, rates));
    EXPECT_EQ(fresh.DecisionAt(17).drop, ((sequence[17] & 1) != 0));
}

TEST(FaultInjectorTest, EachFaultComesAtItsRateAndTheExclusiveOnesNeverTogether)
{
    const int draws = 20000;
    FaultInjector faults(Settings(7, {.drop = 0.1,
                                      .delay = 0.3,
                                      .serverError = 0.2,
                                      .tokenExpiry = 0.25,
                                      .dropAfter = 0.1,
                                      .badGatewayAfter = 0.1,
                                      .corruptAfter = 0.1}));
    int drops = 0, delays = 0, errors = 0, expiries = 0;
    std::map<AfterApply, int> after;
    for (int i = 0; i < draws; ++i)
    {
        auto d = faults.NextFor("/api/gtu");
        const bool before = d.drop || d.serverError || d.expireToken;
        ASSERT_LE(int(d.drop) + int(d.serverError) + int(d.expireToken), 1);
        ASSERT_TRUE(!before || d.afterApply == AfterApply::Answer);
        drops += d.drop;
        errors += d.serverError;
        expiries += d.expireToken;
        ++after[d.afterApply];
        if (d.delay.count())
        {
            EXPECT_EQ(d.delay, std::chrono::milliseconds(150));
            ++delays;
        }
    }
    // The exclusive faults apply to what the ones before them left: 500s to the 90% not
    // dropped, expiry to the 72% neither dropped nor failed.
    EXPECT_NEAR(drops / double(draws), 0.1, 0.01);
    EXPECT_NEAR(delays / double(draws), 0.3, 0.015);
    EXPECT_NEAR(errors / double(draws), 0.9 * 0.2, 0.012);
    EXPECT_NEAR(expiries / double(draws), 0.72 * 0.25, 0.012);
    // The faults after a call strike the 54% that met none before, each on what the one
    // before it left.
    EXPECT_NEAR(after[AfterApply::Drop] / double(draws), 0.54 * 0.1, 0.008);
    EXPECT_NEAR(after[AfterApply::BadGateway] / double(draws), 0.54 * 0.9 * 0.1, 0.008);
    EXPECT_NEAR(after[AfterApply::Corrupt] / double(draws), 0.54 * 0.81 * 0.1, 0.008);
}

TEST(FaultInjectorTest, RatesOfZeroAndOneAreExact)
{
    FaultInjector never(Settings(1, {}));
    FaultInjector always(Settings(1, {.drop = 0, .delay = 1, .serverError = 1, .tokenExpiry = 1}));
    for (int i = 0; i < 1000; ++i)
    {
        auto none = never.NextFor("/api/gtu");
        EXPECT_FALSE(none.drop || none.serverError || none.expireToken || none.delay.count());
        auto all = always.NextFor("/api/gtu");
        EXPECT_TRUE(all.serverError && !all.drop && !all.expireToken && all.delay.count());
    }
}

TEST(FaultInjectorTest, APathLimitsTheFaultsToItsRequestsAndLateAnswersComeAfterTheCall)
{
    auto settings = Settings(3, {.delayAfter = 1});
    settings.path = "/api/mmg";
    FaultInjector faults(settings);
    EXPECT_EQ(faults.NextFor("/api/lgn").afterApply, AfterApply::Answer);
    EXPECT_EQ(faults.NextFor("/api/mmg").afterApply, AfterApply::Delay);
    EXPECT_EQ(faults.NextFor("/content/x").afterApply, AfterApply::Answer);
}
