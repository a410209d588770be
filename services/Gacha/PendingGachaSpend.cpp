/*
 * Keeps one gacha play, with its request id, coin split and drawn items, as a JSON text under a
 * single CryptPlayerPrefs key. Save replaces the record, Load rebuilds it and Clear removes it; as
 * there is one key, saving a second play would overwrite the first.
 */
#include "services/Gacha/PendingGachaSpend.h"

#include "services/Migration/CryptPlayerPrefs.h"

#include <nlohmann/json.hpp>

namespace Tessel
{

namespace
{
constexpr const char* Key = "gpsk";
// Equal to GachaLotService::MaxDrawCount; a smaller value would make Load drop the record of a
// larger draw that Save had written.
constexpr std::size_t MaxItems = 1000;
} // namespace

std::optional<PendingGachaSpend> PendingGachaSpend::Load()
{
    // With exceptions off, text that is not JSON gives a discarded value, which fails the object
    // check below.
    const auto record = nlohmann::json::parse(CryptPlayerPrefs::GetString(Key), nullptr, false);
    if (!record.is_object())
    {
        return std::nullopt;
    }
    try
    {
        PendingGachaSpend spend{record.at("requestId").get<std::string>(), record.at("gachaId").get<int>(),
                                record.at("detailId").get<int>(),          record.at("spendPaid").get<int>(),
                                record.at("spendFree").get<int>(),         {}};
        const auto& items = record.at("items");
        if (spend.RequestId.empty() || !items.is_array() || items.size() > MaxItems)
        {
            return std::nullopt;
        }
        // Each item is an array of six values read by position, in the order Save writes them; a
        // short array throws and the whole record counts as none.
        for (const auto& item : items)
        {
            Gacha::PatternEntity pattern;
            pattern.PtnId = item.at(0).get<decltype(pattern.PtnId)>();
            pattern.PtnTypeId = item.at(1).get<decltype(pattern.PtnTypeId)>();
            pattern.ItemType = item.at(2).get<std::string>();
            pattern.ItemId1 = item.at(3).get<decltype(pattern.ItemId1)>();
            pattern.ItemId2 = item.at(4).get<decltype(pattern.ItemId2)>();
            pattern.ItemVal = item.at(5).get<decltype(pattern.ItemVal)>();
            spend.Items.push_back(std::move(pattern));
        }
        return spend;
    }
    catch (const nlohmann::json::exception&)
    {
        return std::nullopt;
    }
}

void PendingGachaSpend::Save() const
{
    auto items = nlohmann::json::array();
    for (const auto& item : Items)
    {
        items.push_back(
            {item.PtnId, item.PtnTypeId, item.ItemType, item.ItemId1, item.ItemId2, item.ItemVal});
    }
    CryptPlayerPrefs::SetString(Key, nlohmann::json{{"requestId", RequestId},
                                                    {"gachaId", GachaId},
                                                    {"detailId", DetailId},
                                                    {"spendPaid", SpendPaid},
                                                    {"spendFree", SpendFree},
                                                    {"items", std::move(items)}}
                                         .dump());
    CryptPlayerPrefs::Save();
}

// Until this runs, each later PlayGacha completes the stored play instead.
void PendingGachaSpend::Clear()
{
    CryptPlayerPrefs::DeleteKey(Key);
    CryptPlayerPrefs::Save();
}

} // namespace Tessel
