#pragma once

#include "data/MasterTables.h"
#include "services/Gacha/GachaRate.h"

#include <optional>
#include <vector>

namespace Tessel
{

// The draw of a gacha from the gacha master tables, in two stages: a pattern type by the weights
// of the gacha's normal or special table, then an item of that type by the pattern rows'
// weights (LotteryUtility). Every drawn item is checked against the master data before the
// result is used. A negative weight in the tables counts as 0. Reads the gacha and outgame caches.
// Main thread only.
class GachaLotService
{
public:
    // The most draws one play may ask for; master data asking for more fails the draw.
    static constexpr int MaxDrawCount = 1000;

    // cnt pattern-type ids drawn with replacement from the gacha's rows of the table, in draw
    // order; empty for a gacha without rows.
    static std::vector<int> LotPtnIdFromNormalTable(int gachaId, int cnt);
    static std::vector<int> LotPtnIdFromSpecialTable(int gachaId, int cnt);
    // One pattern row of the type, by weight; nullopt when the type has no rows.
    static std::optional<Gacha::PatternEntity> LotItemFromGachaPtn(int ptnTypeId);
    // The first pattern row with the id.
    static std::optional<Gacha::PatternEntity> GetGachaPtn(int ptnId);

    // normalCnt draws from the normal table, then fixCnt from the special table (none when fixCnt
    // is below 1). Empty when a draw finds no pattern row, when the counts pass MaxDrawCount, or
    // when ValidateLotResult fails: never a partial result.
    static std::vector<Gacha::PatternEntity> LotItem(int gachaId, int normalCnt, int fixCnt);
    // Every item is a furniture or a character that master data has; the first that is not is
    // logged as an error and makes the result false.
    static bool ValidateLotResult(const std::vector<Gacha::PatternEntity>& items);

    // The chance of each pattern row in one draw from the normal table (the type's share of the
    // table times the row's share of its type), in table order, then pattern order.
    static std::vector<GachaRate> GetGachaRate(int gachaId);
    // The same for one draw from the special table.
    static std::vector<GachaRate> GetGachaRateWithSpecialTable(int gachaId);
};

} // namespace Tessel
