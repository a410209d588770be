/*
 * Turns rewards into rows of the player's cached gift table and turns those rows back into rewards
 * when they are received. Refresh and Add both build their rows through MakeGift, while Gifts,
 * Count and Receive share one test of what is still open. Receiving runs in a player transaction,
 * so granting the reward and marking the row succeed or fail together. A refusal is written to the
 * row after that transaction has ended, because anything written inside it would be undone too.
 */
#include "services/GiftBox/GiftBoxService.h"

#include "data/DataModel.h"
#include "engine/Log/Log.h"
#include "services/Heart/AddHeartException.h"
#include "services/Item/ConvertUtility.h"
#include "services/Player/NextPrimaryIndex.h"
#include "services/Player/PlayerTransaction.h"
#include "services/Reward/RewardService.h"
#include "services/Time/TimeText.h"

#include <algorithm>
#include <limits>

namespace Tessel
{

namespace
{
std::vector<PlayerGiftBox>& Rows()
{
    return DataModel::PlayerCacheInstance().PlayerGiftBoxEntities();
}

// The pointer leads into the cached vector, so it must not be kept across anything that can add
// rows or reload the cache.
PlayerGiftBox* Find(int giftId)
{
    for (auto& row : Rows())
    {
        if (row.PrimaryIndex == giftId)
        {
            return &row;
        }
    }
    return nullptr;
}

// A LimitTime of 0 means no end. The end itself is already too late: with a limit of 1000 a gift
// can be received at 999 but not at 1000.
bool IsReceivable(const PlayerGiftBox& gift, std::int64_t now)
{
    return !gift.IsReceived && (gift.LimitTime == 0 || now < gift.LimitTime);
}

Reward RewardOf(const PlayerGiftBox& gift)
{
    return Reward::FromMaster(gift.ItemType, gift.ItemId1, gift.ItemId2, gift.RewardValue);
}

// Only builds the row. The id comes from the rows in the box at this moment, so the caller has to
// push the gift before making the next one, or both would get the same id.
PlayerGiftBox MakeGift(const Reward& reward, std::string description, std::int64_t now,
                       std::int64_t limitTime)
{
    PlayerGiftBox gift;
    gift.PrimaryIndex = NextPrimaryIndex(Rows());
    gift.Desc = std::move(description);
    gift.ItemType = ConvertUtility::ItemType2Str(reward.Type);
    gift.ItemId1 = reward.ItemId1;
    gift.ItemId2 = reward.ItemId2;
    gift.RewardValue = reward.Value;
    // The table keeps times as 32-bit numbers: a far end (a compensation open until 2099) is
    // kept as the latest time it can hold.
    gift.PresentTime = static_cast<std::int32_t>(now);
    // The minimum is taken in 64 bits before the cast, since narrowing first could turn a far end
    // into a negative time.
    gift.LimitTime = static_cast<std::int32_t>(
        std::min<std::int64_t>(limitTime, std::numeric_limits<std::int32_t>::max()));
    gift.RouteId = "";
    gift.FreeCoinId = "";
    gift.ErrorReason = "";
    return gift;
}
} // namespace

void GiftBoxService::Refresh(std::int64_t now)
{
    auto& given = DataModel::PlayerCacheInstance().PlayerCompensationEntities();
    bool isAdded = false;
    RunPlayerTransaction(
        [&]
        {
            for (const auto& compensation : DataModel::OutgameCacheInstance().Entities<CompensationEntity>())
            {
                // The list searched here grows inside the loop, so a compensation id that occurs
                // twice in master data still gives one gift.
                const bool isGiven = std::any_of(given.begin(), given.end(),
                                                 [&](const auto& row)
                                                 { return row.CompensationId == compensation.PrimaryIndex; });
                if (isGiven || !TimeText::IsWithin(compensation.StartDate, compensation.EndDate, now))
                {
                    continue;
                }
                const auto end = TimeText::ParseDate(compensation.EndDate);
                const auto reward = Reward::FromMaster(compensation.ItemType, compensation.ItemId1,
                                                       compensation.ItemId2, compensation.ItemVal);
                const auto kept = now + DefaultKeepSeconds;
                // The earlier end wins: a compensation ending in 10 days keeps its gift for 10
                // days, one ending in 90 days for 30. Without a parsed end the 30 days apply.
                Rows().push_back(MakeGift(reward, compensation.Desc, now, end ? std::min(*end, kept) : kept));
                PlayerCompensation row;
                row.PrimaryIndex = NextPrimaryIndex(given);
                row.CompensationId = compensation.PrimaryIndex;
                given.push_back(row);
                isAdded = true;
            }
            if (isAdded)
            {
                // Both tables are saved in the same transaction. A gift stored without its
                // compensation row would be given again at the next Refresh.
                DataModel::PlayerCacheInstance().SavePlayerGiftBoxEntities();
                DataModel::PlayerCacheInstance().SavePlayerCompensationEntities();
            }
        });
}

void GiftBoxService::Add(const Reward& reward, std::string description, std::int64_t now,
                         std::int64_t limitTime)
{
    Rows().push_back(MakeGift(reward, std::move(description), now, limitTime));
    DataModel::PlayerCacheInstance().SavePlayerGiftBoxEntities();
}

std::vector<PlayerGiftBox> GiftBoxService::Gifts(std::int64_t now)
{
    std::vector<PlayerGiftBox> gifts;
    for (const auto& row : Rows())
    {
        if (IsReceivable(row, now))
        {
            gifts.push_back(row);
        }
    }
    // Gifts put in at the same second are ordered by id, higher first, so the order stays the same
    // between calls.
    std::stable_sort(gifts.begin(), gifts.end(),
                     [](const auto& a, const auto& b) {
                         return a.PresentTime != b.PresentTime ? a.PresentTime > b.PresentTime
                                                               : a.PrimaryIndex > b.PrimaryIndex;
                     });
    return gifts;
}

std::size_t GiftBoxService::Count(std::int64_t now)
{
    return static_cast<std::size_t>(std::count_if(Rows().begin(), Rows().end(),
                                                  [now](const auto& row) { return IsReceivable(row, now); }));
}

Reward GiftBoxService::Receive(int giftId, std::int64_t now)
{
    const auto* found = Find(giftId);
    if (!found || found->IsReceived)
    {
        throw GiftBoxException("このプレゼントはもう受け取りました。");
    }
    // Missing and received gifts were refused above, so only an expired one can fail this test.
    if (!IsReceivable(*found, now))
    {
        throw GiftBoxException("このプレゼントは受け取り期限を過ぎました。");
    }
    // Copied out before the transaction, so the result does not depend on the row staying where it
    // is.
    const auto reward = RewardOf(*found);
    std::string failure;
    try
    {
        RunPlayerTransaction(
            [&]
            {
                RewardService::Grant(reward, now);
                // Looked up again because found would dangle if granting the reward made the
                // vector of gifts reallocate.
                auto* gift = Find(giftId);
                gift->IsReceived = true;
                gift->ReceiveTime = static_cast<std::int32_t>(now);
                gift->IsReceiveError = false;
                DataModel::PlayerCacheInstance().SavePlayerGiftBoxEntities();
            });
        return reward;
    }
    catch (const AddHeartException& error)
    {
        // This text is already written for the player and is passed on as it is. The
        // RewardException text below goes to the log, and the player gets a general sentence
        // instead.
        failure = error.what();
    }
    catch (const RewardException& error)
    {
        Engine::Log::Warning(error.what());
        failure = "このプレゼントは受け取れません。";
    }
    // The transaction read the cache back: mark the gift as it is stored now.
    if (auto* gift = Find(giftId))
    {
        gift->IsReceiveError = true;
        gift->ReceiveErrorTime = static_cast<std::int32_t>(now);
        gift->ErrorReason = failure;
        DataModel::PlayerCacheInstance().SavePlayerGiftBoxEntities();
    }
    throw GiftBoxException(failure);
}

GiftBoxReceiveAllResult GiftBoxService::ReceiveAll(std::int64_t now)
{
    auto gifts = Gifts(now);
    // Oldest first matters when room is short: if there is space for one heart and two gifts hold
    // one each, the older gift is received and the newer one stays.
    std::reverse(gifts.begin(), gifts.end());
    GiftBoxReceiveAllResult result;
    for (const auto& gift : gifts)
    {
        try
        {
            // Every gift has its own transaction, so a later failure does not take back earlier
            // rewards. Gifts returned copies, so changes to the rows do not disturb this loop.
            result.Received.push_back(Receive(gift.PrimaryIndex, now));
        }
        catch (const GiftBoxException& error)
        {
            result.Failed.push_back({gift.PrimaryIndex, error.what()});
        }
    }
    return result;
}

} // namespace Tessel
