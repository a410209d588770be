/*
 * Checks the gacha lottery against small weight tables. A draw first picks a pattern type by
 * weight, from the normal or the special table, and then an item within that type. The tests
 * compare the displayed rates, the number and order of drawn items, and the failures that empty a
 * whole draw. The last one compares a long simulated run with the displayed rates by a chi-square
 * test.
 */
#include "services/Gacha/GachaLotService.h"

#include "engine/Files/Random.h"
#include "services/Gacha/GachaDrawStatistics.h"
#include "services/tests/support/ServiceFixture.h"

#include <gmock/gmock.h>

using namespace Tessel;
using namespace Tessel::Gacha;

namespace
{
// The sample gacha 1: normal table type 1 (80) and type 2 (20); type 1 holds characters 1 and 2
// (50 each), type 2 characters 3 (80) and 4 (20); its special table is type 2 only.
class GachaLotServiceTest : public Testing::ServiceFixture
{
protected:
    // A fixed seed makes the draws the same on each run, so the statistical test cannot fail by
    // chance now and then.
    GachaLotServiceTest() { Engine::Random::InitState(12345); }

    static PatternEntity Pattern(int ptnId, int type, std::string itemType, int id1, int id2, int weight)
    {
        PatternEntity row;
        row.PtnId = ptnId;
        row.PtnTypeId = type;
        row.ItemType = std::move(itemType);
        row.ItemId1 = id1;
        row.ItemId2 = id2;
        row.ItemVal = 1;
        row.Weight = weight;
        return row;
    }
    // One template serves both tables, since the normal and special rows have the same three
    // columns.
    template <class TTable> static TTable Row(int gachaId, int type, int weight)
    {
        TTable row;
        row.GachaId = gachaId;
        row.PtnTypeId = type;
        row.Weight = weight;
        return row;
    }
};
} // namespace

TEST_F(GachaLotServiceTest, TheDisplayRatesMultiplyTheTypeShareByTheItemShare)
{
    const auto rates = GachaLotService::GetGachaRate(1);
    ASSERT_EQ(rates.size(), 4u);
    // Type share times item share: 80/100 * 50/100 = 0.4 for items 1 and 2, 20/100 * 80/100 = 0.16
    // for 3, and 20/100 * 20/100 = 0.04 for 4.
    const std::vector<std::pair<int, double>> expected{{1, 0.4}, {2, 0.4}, {3, 0.16}, {4, 0.04}};
    for (std::size_t i = 0; i < rates.size(); ++i)
    {
        EXPECT_EQ(rates[i].Pattern.PtnId, expected[i].first);
        EXPECT_NEAR(rates[i].Rate, expected[i].second, 1e-12);
    }
    // With type 2 as the only type its share is 1, so the item shares 0.8 and 0.2 remain as they
    // are.
    const auto special = GachaLotService::GetGachaRateWithSpecialTable(1);
    ASSERT_EQ(special.size(), 2u);
    EXPECT_NEAR(special[0].Rate, 0.8, 1e-12);
    EXPECT_NEAR(special[1].Rate, 0.2, 1e-12);
    EXPECT_TRUE(GachaLotService::GetGachaRate(99).empty());
}

TEST_F(GachaLotServiceTest, ADrawGivesNormalDrawsFirstAndGuaranteedDrawsLast)
{
    // Nine normal draws and one guaranteed draw, 10 items together.
    const auto items = GachaLotService::LotItem(1, 9, 1);
    ASSERT_EQ(items.size(), 10u);
    // The guaranteed draw comes from type 2.
    EXPECT_EQ(items.back().PtnTypeId, 2);
    EXPECT_EQ(GachaLotService::GetGachaPtn(7)->ItemId2, 3);
    EXPECT_FALSE(GachaLotService::GetGachaPtn(99));
    EXPECT_TRUE(GachaLotService::LotItem(1, 0, 0).empty());
}

TEST_F(GachaLotServiceTest, WithoutNormalRowsOnlyTheSpecialTableDraws)
{
    Put<SpecialTableEntity>({Row<SpecialTableEntity>(3, 1, 1)});
    EXPECT_TRUE(GachaLotService::LotPtnIdFromNormalTable(3, 5).empty());
    // The 5 normal draws give nothing without failing the call, so just the 2 special ones remain.
    const auto items = GachaLotService::LotItem(3, 5, 2);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].PtnTypeId, 1);
}

TEST_F(GachaLotServiceTest, AFixCountOfZeroNeverTouchesTheSpecialTable)
{
    // The special table names a type without patterns: drawing from it fails the draw.
    Put<SpecialTableEntity>({Row<SpecialTableEntity>(1, 77, 1)});
    EXPECT_EQ(GachaLotService::LotItem(1, 3, 0).size(), 3u);
    // One guaranteed draw that fails also discards the 3 normal ones; the caller gets no partial
    // result.
    EXPECT_TRUE(GachaLotService::LotItem(1, 3, 1).empty());
}

TEST_F(GachaLotServiceTest, AnItemThatIsNoCharacterOrFurnitureFailsTheWholeDraw)
{
    struct Case
    {
        PatternEntity pattern;
        std::string error;
    };
    // Two item types that the gacha does not give, then a furniture and a character whose ids are
    // not in master data. Each has its own error text with the ids.
    for (const auto& c :
         std::vector<Case>{{Pattern(1, 1, "Coin", 12, 0, 1), "不正なアイテムが抽選されました: 12, 0, Coin"},
                           {Pattern(1, 1, "Heart", 3, 0, 1), "不正なアイテムが抽選されました: 3, 0, Heart"},
                           {Pattern(1, 1, "Furniture", 9, 9, 1), "マスタに定義されていない家具です: 9, 9"},
                           {Pattern(1, 1, "Fluffer", 1, 5, 1), "マスタに定義されていないキャラです: 1, 5"}})
    {
        // Both rows weigh 1, so the bad one is due in about half of the draws, and 40 draws
        // without it are next to impossible.
        Put<PatternEntity>({Pattern(2, 1, "Fluffer", 1, 1, 1), c.pattern});
        Put<NormalTableEntity>({Row<NormalTableEntity>(1, 1, 1)});
        // Otherwise an error logged by an earlier case could be taken for this one.
        log->Clear();
        // Enough draws that the bad row comes out.
        EXPECT_TRUE(GachaLotService::LotItem(1, 40, 0).empty()) << c.error;
        EXPECT_TRUE(log->Contains(Engine::LogType::Error, c.error)) << c.error;
    }
    EXPECT_TRUE(GachaLotService::LotItem(1, GachaLotService::MaxDrawCount, 1).empty());
}

TEST_F(GachaLotServiceTest, ASeededRunOf200000DrawsMatchesTheDisplayRates)
{
    const auto statistics = GachaDrawStatistics::Simulate(1, 200'000);
    EXPECT_EQ(statistics.FailedDraws, 0);
    // Four items whose counts add up to a fixed total leave 3 degrees of freedom.
    EXPECT_EQ(statistics.DegreesOfFreedom, 3);
    EXPECT_NEAR(statistics.Critical999, 16.266, 0.001);
    // A fair lottery stays below this limit in 999 of 1000 runs.
    EXPECT_LT(statistics.ChiSquare, statistics.Critical999);
    std::int64_t total = 0;
    for (const auto& item : statistics.Items)
    {
        total += item.Count;
        // At a rate of 0.4 the standard deviation over 200,000 draws is about 0.0011, so 0.005
        // leaves more than four of them.
        EXPECT_NEAR(item.Share, item.Rate, 0.005) << item.Pattern.PtnId;
    }
    // Each draw is counted under exactly one item, so none is lost.
    EXPECT_EQ(total, 200'000);

    EXPECT_THROW(GachaDrawStatistics::Simulate(1, 0), std::invalid_argument);
}
