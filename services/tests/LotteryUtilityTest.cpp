/*
 * Checks the weighted draw from two sides. WeightPickAt takes the roll as an argument, so the
 * borders between entries can be hit exactly, while WeightPick rolls for itself and is checked by
 * a repeated seed, the number of picks and their share.
 */
#include "services/Gacha/LotteryUtility.h"

#include "engine/Files/Random.h"

#include <gtest/gtest.h>

using namespace Tessel;
using LotData = LotteryUtility::LotData;

namespace
{
std::vector<int> Ids(const std::vector<LotData>& picks)
{
    std::vector<int> ids;
    for (const auto& pick : picks)
    {
        ids.push_back(pick.Id);
    }
    return ids;
}
} // namespace

TEST(LotteryUtilityTest, TheWalkGoesOverTheEntriesByWeightAndFallsBackToTheLightest)
{
    // Ordered by weight: 10 (1), 11 (1), 12 (2); equal weights keep their list order.
    const std::vector<LotData> list{{12, 2}, {10, 1}, {11, 1}};
    struct Case
    {
        float r;
        int id;
    };
    // The sorted weights 1, 1 and 2 end at 1, 2 and 4. A roll equal to an end belongs to the next
    // entry, so 1.0 gives 11, and 4.0 lies past the last end and gives 10.
    for (const auto& c : std::vector<Case>{
             {0.0f, 10}, {0.99f, 10}, {1.0f, 11}, {1.5f, 11}, {2.0f, 12}, {3.99f, 12}, {4.0f, 10}})
    {
        const auto pick = LotteryUtility::WeightPickAt(list, c.r);
        ASSERT_TRUE(pick);
        EXPECT_EQ(pick->Id, c.id) << "r = " << c.r;
    }

    const std::vector<LotData> zeros{{5, 0}, {6, 0}};
    EXPECT_EQ(LotteryUtility::WeightPickAt(zeros, 0.0f)->Id, 5);
    EXPECT_FALSE(LotteryUtility::WeightPickAt({}, 0.0f));
    EXPECT_FALSE(LotteryUtility::WeightPick({}));
}

TEST(LotteryUtilityTest, RepeatedPicksAreIndependentAndRepeatableWithASeed)
{
    const std::vector<LotData> list{{1, 1}, {2, 3}};
    EXPECT_TRUE(LotteryUtility::WeightPick(list, 0).empty());
    EXPECT_TRUE(LotteryUtility::WeightPick(list, -3).empty());
    EXPECT_TRUE(LotteryUtility::WeightPick({}, 5).empty());

    Engine::Random::InitState(7);
    const auto first = Ids(LotteryUtility::WeightPick(list, 400));
    Engine::Random::InitState(7);
    EXPECT_EQ(Ids(LotteryUtility::WeightPick(list, 400)), first);
    ASSERT_EQ(first.size(), 400u);
    // Id 2 holds 3 of the total weight 4, so about 300 of 400 picks are expected.
    const auto heavy = std::count(first.begin(), first.end(), 2);
    EXPECT_GT(heavy, 250);
    EXPECT_LT(heavy, 350);
}
