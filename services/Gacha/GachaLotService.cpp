/*
 * Draws gacha items in two weighted stages: a gacha's table gives pattern types, and each type
 * then gives one of its patterns. LotItem joins normal and special draws and checks the result
 * against master data before handing it out, giving an empty list on any failure it detects. The
 * rate functions multiply the weights of the same two stages, so what is displayed follows the
 * tables that are drawn from.
 */
#include "services/Gacha/GachaLotService.h"

#include "data/DataModel.h"
#include "engine/Log/Log.h"
#include "services/Fluffer/FlufferService.h"
#include "services/Furniture/FurnitureService.h"
#include "services/Gacha/LotteryUtility.h"
#include "services/Item/ConvertUtility.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tessel
{

namespace
{
using Gacha::PatternEntity;

const std::vector<PatternEntity>& Patterns()
{
    return DataModel::GachaCacheInstance().Entities<PatternEntity>();
}

// A weight of master data; a negative one counts as 0, so it is never drawn and shown as no chance.
float WeightOf(int weight)
{
    return static_cast<float>(std::max(weight, 0));
}

// The pattern-type weights of the gacha's rows in a normal or special table.
template <class TTableEntity> std::vector<LotteryUtility::LotData> TypeWeights(int gachaId)
{
    std::vector<LotteryUtility::LotData> weights;
    for (const auto& row : DataModel::GachaCacheInstance().Entities<TTableEntity>())
    {
        if (row.GachaId == gachaId)
        {
            weights.push_back({row.PtnTypeId, WeightOf(row.Weight)});
        }
    }
    return weights;
}

// Keeps the order of the picks and any repeats, so a type picked twice yields two items.
std::vector<int> Ids(const std::vector<LotteryUtility::LotData>& picks)
{
    std::vector<int> ids;
    ids.reserve(picks.size());
    for (const auto& pick : picks)
    {
        ids.push_back(pick.Id);
    }
    return ids;
}

// Appends one item per pattern type; false when a type has no pattern rows.
bool AppendItems(const std::vector<int>& types, std::vector<PatternEntity>& items)
{
    for (int type : types)
    {
        auto item = GachaLotService::LotItemFromGachaPtn(type);
        if (!item)
        {
            // One failing type ends the whole batch. Items appended before it stay in the list, so
            // the caller has to discard it.
            Engine::Log::Error(fmt::format("pattern type {} has no pattern rows", type));
            return false;
        }
        items.push_back(std::move(*item));
    }
    return true;
}

// Chance of each pattern in one draw: its type's share of the table times its own share within the
// type. Patterns are listed in the order they are first met.
template <class TTableEntity> std::vector<GachaRate> Rates(int gachaId)
{
    const auto types = TypeWeights<TTableEntity>(gachaId);
    double typeTotal = 0;
    for (const auto& type : types)
    {
        typeTotal += type.Weight;
    }
    std::vector<GachaRate> rates;
    // Without any positive type weight nothing can be drawn, and the division below would be by
    // zero.
    if (typeTotal <= 0)
    {
        return rates;
    }
    for (const auto& type : types)
    {
        double patternTotal = 0;
        for (const auto& pattern : Patterns())
        {
            patternTotal += pattern.PtnTypeId == type.Id ? WeightOf(pattern.Weight) : 0;
        }
        // A type without weighted patterns is skipped, but its weight stays in typeTotal. The
        // other rates are not scaled up, so the sum then falls short of 1.
        if (patternTotal <= 0)
        {
            continue;
        }
        for (const auto& pattern : Patterns())
        {
            if (pattern.PtnTypeId != type.Id)
            {
                continue;
            }
            // With type weights 30 and 70, a pattern of weight 1 beside one of weight 3 in the
            // first type gets 0.3 * 0.25 = 0.075.
            const double rate = type.Weight / typeTotal * (WeightOf(pattern.Weight) / patternTotal);
            auto same = std::find_if(rates.begin(), rates.end(),
                                     [&](const auto& known) { return known.Pattern.PtnId == pattern.PtnId; });
            // A pattern reachable through several types is shown once, with its chances added
            // together.
            if (same != rates.end())
            {
                same->Rate += rate;
            }
            else
            {
                rates.push_back({pattern, rate});
            }
        }
    }
    return rates;
}
} // namespace

std::vector<int> GachaLotService::LotPtnIdFromNormalTable(int gachaId, int cnt)
{
    return Ids(LotteryUtility::WeightPick(TypeWeights<Gacha::NormalTableEntity>(gachaId), cnt));
}

std::vector<int> GachaLotService::LotPtnIdFromSpecialTable(int gachaId, int cnt)
{
    return Ids(LotteryUtility::WeightPick(TypeWeights<Gacha::SpecialTableEntity>(gachaId), cnt));
}

// The lottery works on ids and weights alone, so the picked id is turned back into its row
// afterwards. A type without rows leaves the weights empty, and no pick means nullopt.
std::optional<PatternEntity> GachaLotService::LotItemFromGachaPtn(int ptnTypeId)
{
    std::vector<LotteryUtility::LotData> weights;
    for (const auto& pattern : Patterns())
    {
        if (pattern.PtnTypeId == ptnTypeId)
        {
            weights.push_back({pattern.PtnId, WeightOf(pattern.Weight)});
        }
    }
    const auto pick = LotteryUtility::WeightPick(weights);
    return pick ? GetGachaPtn(pick->Id) : std::nullopt;
}

// The first row with the id answers, whatever pattern type it belongs to.
std::optional<PatternEntity> GachaLotService::GetGachaPtn(int ptnId)
{
    for (const auto& pattern : Patterns())
    {
        if (pattern.PtnId == ptnId)
        {
            return pattern;
        }
    }
    return std::nullopt;
}

std::vector<PatternEntity> GachaLotService::LotItem(int gachaId, int normalCnt, int fixCnt)
{
    // The sum is formed in long long, as two large ints could overflow and slip under the limit.
    // The check comes before any draw is made.
    if (static_cast<long long>(normalCnt) + fixCnt > MaxDrawCount)
    {
        Engine::Log::Error(fmt::format("gacha {} asks for {} + {} draws, more than {}", gachaId, normalCnt,
                                       fixCnt, MaxDrawCount));
        return {};
    }
    std::vector<PatternEntity> items;
    if (!AppendItems(LotPtnIdFromNormalTable(gachaId, normalCnt), items))
    {
        return {};
    }
    // The special table is consulted only when fixed draws are asked for; its items follow the
    // normal ones in the list.
    if (fixCnt >= 1 && !AppendItems(LotPtnIdFromSpecialTable(gachaId, fixCnt), items))
    {
        return {};
    }
    // One item that fails the check voids the whole draw, so the caller gets either all the items
    // or none.
    if (!ValidateLotResult(items))
    {
        return {};
    }
    return items;
}

bool GachaLotService::ValidateLotResult(const std::vector<PatternEntity>& items)
{
    for (const auto& item : items)
    {
        // A gacha may hand out only furniture and characters. The two ids mean series and
        // furniture for the first, character and skin for the second, and the pair must exist in
        // master data. An empty list passes.
        switch (ConvertUtility::Str2ItemType(item.ItemType))
        {
        case ItemType::Furniture:
            if (!FurnitureService::FetchFurniture(item.ItemId1, item.ItemId2))
            {
                Engine::Log::Error(
                    fmt::format("マスタに定義されていない家具です: {0}, {1}", item.ItemId1, item.ItemId2));
                return false;
            }
            break;
        case ItemType::Fluffer:
            if (!FlufferService::FetchFluffer(item.ItemId1, item.ItemId2))
            {
                Engine::Log::Error(
                    fmt::format("マスタに定義されていないキャラです: {0}, {1}", item.ItemId1, item.ItemId2));
                return false;
            }
            break;
        // Any other item type is refused, even one that is valid elsewhere in the game.
        default:
            Engine::Log::Error(fmt::format("不正なアイテムが抽選されました: {0}, {1}, {2}", item.ItemId1,
                                           item.ItemId2, item.ItemType));
            return false;
        }
    }
    return true;
}

// These are the chances of the normal table alone; fixed draws have their own rates in the
// function below.
std::vector<GachaRate> GachaLotService::GetGachaRate(int gachaId)
{
    return Rates<Gacha::NormalTableEntity>(gachaId);
}

std::vector<GachaRate> GachaLotService::GetGachaRateWithSpecialTable(int gachaId)
{
    return Rates<Gacha::SpecialTableEntity>(gachaId);
}

} // namespace Tessel
