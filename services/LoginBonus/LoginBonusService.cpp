#include "services/LoginBonus/LoginBonusService.h"

#include "data/DataModel.h"
#include "engine/Log/Log.h"
#include "services/GiftBox/GiftBoxService.h"
#include "services/Heart/AddHeartException.h"
#include "services/Mission/MissionKeyService.h"
#include "services/Player/NextPrimaryIndex.h"
#include "services/Player/PlayerInfoService.h"
#include "services/Player/PlayerTransaction.h"
#include "services/Reward/RewardService.h"
#include "services/Time/TimeText.h"

#include <algorithm>
#include <map>

namespace Tessel
{

namespace
{
constexpr std::int64_t SecondsPerDay = 24 * 60 * 60;
constexpr const char* NormalName = "ログインボーナス";

// Whether a bonus last received at the time (Unix seconds as text, "0" for never) can be
// received again on the day of now: only on a later day.
bool IsNewDay(std::string_view lastReceived, std::int64_t now)
{
    const auto last = TimeText::ToUnix(lastReceived);
    return last <= 0 || MissionKeyService::DayOf(now) > MissionKeyService::DayOf(last);
}

// The normal bonus's groups in the order of their ids, each with its days in order.
std::vector<std::vector<Reward>> NormalGroups()
{
    std::map<int, std::map<int, Reward>> byGroup;
    for (const auto& row : DataModel::OutgameCacheInstance().Entities<LoginBonusEntity>())
    {
        byGroup[row.LoginBonusGroupId][row.LoginBonusId] =
            Reward::FromMaster(row.ItemType, row.ItemId1, row.ItemId2, row.ItemVal);
    }
    std::vector<std::vector<Reward>> groups;
    for (const auto& [id, days] : byGroup)
    {
        auto& group = groups.emplace_back();
        for (const auto& [day, reward] : days)
        {
            group.push_back(reward);
        }
    }
    return groups;
}

std::vector<Reward> SpecialDays(int specialId)
{
    std::map<int, Reward> days;
    for (const auto& row : DataModel::OutgameCacheInstance().Entities<SpecialLoginBonusDetailEntity>())
    {
        if (row.SpecialLoginBonusId == specialId)
        {
            days[row.LoginBonusNumber] =
                Reward::FromMaster(row.ItemType, row.ItemId1, row.ItemId2, row.ItemVal);
        }
    }
    std::vector<Reward> ordered;
    for (const auto& [number, reward] : days)
    {
        ordered.push_back(reward);
    }
    return ordered;
}

PlayerSpecialLoginBonus& SpecialRecord(int specialId)
{
    auto& rows = DataModel::PlayerCacheInstance().PlayerSpecialLoginBonusEntities();
    for (auto& row : rows)
    {
        if (row.SpecialLoginBonusId == specialId)
        {
            return row;
        }
    }
    PlayerSpecialLoginBonus row;
    row.PrimaryIndex = NextPrimaryIndex(rows);
    row.SpecialLoginBonusId = specialId;
    return rows.emplace_back(row);
}

const PlayerSpecialLoginBonus* FindSpecialRecord(int specialId)
{
    for (const auto& row : DataModel::PlayerCacheInstance().PlayerSpecialLoginBonusEntities())
    {
        if (row.SpecialLoginBonusId == specialId)
        {
            return &row;
        }
    }
    return nullptr;
}

// The special bonuses running at now with a day left for the player.
std::vector<const SpecialLoginBonusEntity*> RunningSpecials(std::int64_t now)
{
    std::vector<const SpecialLoginBonusEntity*> running;
    for (const auto& special : DataModel::OutgameCacheInstance().Entities<SpecialLoginBonusEntity>())
    {
        if (!TimeText::IsWithin(special.StartDate, special.EndDate, now))
        {
            continue;
        }
        const auto* record = FindSpecialRecord(special.SpecialLoginBonusId);
        const auto received = record ? record->SpecialLoginBonusCount : 0;
        if (received < static_cast<int>(SpecialDays(special.SpecialLoginBonusId).size()))
        {
            running.push_back(&special);
        }
    }
    return running;
}

bool HasSpecialToday(std::int64_t now)
{
    for (const auto* special : RunningSpecials(now))
    {
        const auto* record = FindSpecialRecord(special->SpecialLoginBonusId);
        if (!record || IsNewDay(record->LastReceiveSpecialLoginBonusDate, now))
        {
            return true;
        }
    }
    return false;
}

// Hands the day's reward out, or puts it in the gift box when it cannot be handed out now. An
// unlimited-heart item always goes there: it is kept until the player chooses to use it.
bool Hand(const Reward& reward, const std::string& name, std::int64_t now)
{
    if (reward.Type == ItemType::InfiniteHeart)
    {
        GiftBoxService::Add(reward, name, now, now + GiftBoxService::DefaultKeepSeconds);
        return true;
    }
    try
    {
        RewardService::Grant(reward, now);
        return false;
    }
    catch (const AddHeartException&)
    {
        GiftBoxService::Add(reward, name, now, now + GiftBoxService::DefaultKeepSeconds);
        return true;
    }
    catch (const RewardException& error)
    {
        // A fault of master data: the day still counts, so the player is not stuck on it.
        Engine::Log::Error(error.what());
        return false;
    }
}
} // namespace

std::vector<LoginBonusReceipt> LoginBonusService::ReceiveToday(std::int64_t now)
{
    std::vector<LoginBonusReceipt> receipts;
    if (!HasBonusToday(now))
    {
        return receipts;
    }
    RunPlayerTransaction(
        [&]
        {
            auto& info = PlayerInfoService::Info();
            const auto groups = NormalGroups();
            if (!groups.empty() && IsNewDay(info.LastReceiveLoginBonusDate, now))
            {
                auto index = std::clamp(info.LoginBonusGroupIndex, 0, static_cast<int>(groups.size()) - 1);
                if (info.LoginBonusCount >= static_cast<int>(groups[index].size()))
                {
                    index = (index + 1) % static_cast<int>(groups.size());
                    info.LoginBonusCount = 0;
                }
                const auto& days = groups[index];
                LoginBonusReceipt receipt{NormalName, days, info.LoginBonusCount + 1, false};
                receipt.IsSentToGiftBox = Hand(days[info.LoginBonusCount], NormalName, now);
                info.LoginBonusGroupIndex = index;
                ++info.LoginBonusCount;
                info.LastReceiveLoginBonusDate = TimeText::FromUnix(now);
                receipts.push_back(std::move(receipt));
            }
            for (const auto* special : RunningSpecials(now))
            {
                auto& record = SpecialRecord(special->SpecialLoginBonusId);
                if (!IsNewDay(record.LastReceiveSpecialLoginBonusDate, now))
                {
                    continue;
                }
                const auto days = SpecialDays(special->SpecialLoginBonusId);
                LoginBonusReceipt receipt{special->Name, days, record.SpecialLoginBonusCount + 1, false};
                receipt.IsSentToGiftBox = Hand(days[record.SpecialLoginBonusCount], special->Name, now);
                ++record.SpecialLoginBonusCount;
                record.LastReceiveSpecialLoginBonusDate = TimeText::FromUnix(now);
                receipts.push_back(std::move(receipt));
            }
            ++info.LoginCount;
            PlayerInfoService::Save();
            DataModel::PlayerCacheInstance().SavePlayerSpecialLoginBonusEntities();
            MissionKeyService::AddCount(MissionKeyService::Login, now);
            MissionKeyService::Save();
        });
    return receipts;
}

bool LoginBonusService::HasBonusToday(std::int64_t now)
{
    const bool hasNormal = !DataModel::OutgameCacheInstance().Entities<LoginBonusEntity>().empty() &&
                           IsNewDay(PlayerInfoService::Info().LastReceiveLoginBonusDate, now);
    return hasNormal || HasSpecialToday(now);
}

std::int64_t LoginBonusService::NextTime(std::int64_t now)
{
    if (HasBonusToday(now))
    {
        return now;
    }
    return (MissionKeyService::DayOf(now) + 1) * SecondsPerDay;
}

} // namespace Tessel
