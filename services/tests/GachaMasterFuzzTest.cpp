/*
 * Feeds random gacha tables through the store and the cache into the draw and the rate list, and
 * checks what comes out against the master data. Each of the 40 rounds builds rows in memory,
 * writes the three tables in one transaction and then reloads the cache, so the draw sees the
 * tables of its own round. No particular result is expected, just properties that must hold for
 * whatever tables came up.
 */
#include "services/Gacha/GachaLotService.h"

#include "engine/Files/Random.h"
#include "services/Fluffer/FlufferService.h"
#include "services/Furniture/FurnitureService.h"
#include "services/Item/ConvertUtility.h"
#include "services/tests/support/ServiceFixture.h"

#include <random>

using namespace Tessel;
using namespace Tessel::Gacha;

namespace
{
class GachaMasterFuzzTest : public Testing::ServiceFixture
{
};
} // namespace

// Gacha tables are outside input: any weights, types and counts give a whole valid draw or none,
// and rates that are shares.
TEST_F(GachaMasterFuzzTest, AnyGachaTablesGiveAWholeValidDrawOrNone)
{
    // The fixed seed repeats the same rounds on each run with the same standard library, so a
    // failing round can be found again.
    std::mt19937 random(20260101);
    const auto pick = [&](int low, int high)
    { return std::uniform_int_distribution<int>(low, high)(random); };
    const std::vector<std::string> itemTypes{"Fluffer", "Furniture", "Coin", "Heart", "", "Bogus", "9", "8"};
    // Zero, negative and huge weights are mixed in with plain ones. Three rows of 1'000'000'000
    // add up to 3'000'000'000, past the 2'147'483'647 of a 32-bit int, so summing weights is
    // tested for overflow too.
    const std::vector<int> weights{0, 1, 2, 7, 100, -5, 1'000'000'000};
    Engine::Random::InitState(3);
    for (int round = 0; round < 40; ++round)
    {
        // No rows at all is a possible table as well.
        std::vector<NormalTableEntity> normal(static_cast<std::size_t>(pick(0, 4)));
        for (auto& row : normal)
        {
            row.GachaId = pick(1, 2);
            row.PtnTypeId = pick(1, 4);
            row.Weight = weights[static_cast<std::size_t>(pick(0, 6))];
        }
        std::vector<SpecialTableEntity> special(static_cast<std::size_t>(pick(0, 3)));
        for (auto& row : special)
        {
            row.GachaId = pick(1, 2);
            row.PtnTypeId = pick(1, 4);
            row.Weight = weights[static_cast<std::size_t>(pick(0, 6))];
        }
        std::vector<PatternEntity> patterns(static_cast<std::size_t>(pick(0, 8)));
        for (auto& row : patterns)
        {
            row.PtnId = pick(1, 10);
            row.PtnTypeId = pick(1, 4);
            row.ItemType = itemTypes[static_cast<std::size_t>(pick(0, 7))];
            // These ids may name no master row, which the check of the drawn items below has to
            // catch.
            row.ItemId1 = pick(0, 5);
            row.ItemId2 = pick(0, 5);
            row.Weight = weights[static_cast<std::size_t>(pick(0, 6))];
        }
        DataModel::Instance().Store().InTransaction(
            [&]
            {
                Write(normal);
                Write(special);
                Write(patterns);
            });
        DataModel::GachaCacheInstance().LoadAll();

        // Even 2'000'000'000 + 2 fits in an int, so the expected size below cannot overflow.
        const int normalCnt =
            std::vector<int>{-1, 0, 1, 9, 2'000'000'000}[static_cast<std::size_t>(pick(0, 4))];
        const int fixCnt = std::vector<int>{-3, 0, 1, 2}[static_cast<std::size_t>(pick(0, 3))];
        const auto items = GachaLotService::LotItem(1, normalCnt, fixCnt);
        if (!items.empty())
        {
            // A negative count stands for zero: -1 normal and 2 fixed draws must give 2 items,
            // never 1.
            EXPECT_EQ(items.size(), static_cast<std::size_t>(std::max(normalCnt, 0) + std::max(fixCnt, 0)));
        }
        for (const auto& item : items)
        {
            const auto type = ConvertUtility::Str2ItemType(item.ItemType);
            // Other types fail here even when their ids exist, because a draw may hand out just
            // these two.
            EXPECT_TRUE(
                (type == ItemType::Fluffer && FlufferService::FetchFluffer(item.ItemId1, item.ItemId2)) ||
                (type == ItemType::Furniture && FurnitureService::FetchFurniture(item.ItemId1, item.ItemId2)))
                << item.ItemType << " " << item.ItemId1 << "-" << item.ItemId2;
        }
        double total = 0;
        for (const auto& rate : GachaLotService::GetGachaRate(1))
        {
            total += rate.Rate;
        }
        // The small margin absorbs rounding in the sum. An empty rate list sums to 0 and passes.
        EXPECT_LE(total, 1.0 + 1e-9);
    }
}
