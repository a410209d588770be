/*
 * Derives the heart count and the countdown from two stored times, so nothing has to tick while
 * hearts recover. One process-wide state holds those times, the master parameters and the
 * published streams. Operations that change hearts first refresh the derived values, then move a
 * time, save the record and refresh again, so views and action logs see the result. The plain
 * getters neither initialise nor refresh, so they return what the last operation left.
 */
#include "services/Heart/HeartService.h"

#include "data/DataModel.h"
#include "services/Player/PlayerRecord.h"
#include "engine/Streams/BehaviorSubject.h"
#include "services/ActionLog/ActionLogService.h"
#include "services/Heart/AddHeartException.h"
#include "services/Heart/HeartParameterKey.h"
#include "services/Parameter/ParameterService.h"
#include "services/Player/PlayerInfoService.h"
#include "services/Time/GameClock.h"
#include "services/Time/TimeText.h"
#include "services/Word/WordService.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace Tessel
{

namespace
{
// The three streams are results of the fields below them and are written only by the Update
// methods. To change the hearts, move a time and call UpdateHeartInfo.
struct HeartState
{
    Engine::BehaviorSubject<int> heartCount{0};
    Engine::BehaviorSubject<std::int64_t> heartInterval{0};
    Engine::BehaviorSubject<bool> isInfinite{false};
    int maxHeart = 0;
    std::int64_t recoveryInterval = 0;
    // The moment when all hearts are back, not the last recovery. A time at or before now means
    // the hearts are full.
    std::int64_t lastRecoveryTime = 0;
    std::int64_t lastInfiniteTime = 0;
    std::int64_t lastWatchMovieTime = 0;
    int watchMovieDailyCount = 0;
    bool isInitialized = false;
};

HeartState& State()
{
    static HeartState state;
    return state;
}

void EnsureInitialized()
{
    if (!State().isInitialized)
    {
        HeartService::InitializeHeart();
    }
}

// Differences of times are taken on their low 32 bits, which holds for any two times less
// than 68 years apart.
std::int64_t Difference(std::int64_t later, std::int64_t earlier)
{
    // The signed cast makes the result negative when later is in fact the earlier time: 100 and
    // 400 give -300. It also holds across a 32-bit wrap: 4294967300 and 4294967290 give 10.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(later) - static_cast<std::uint32_t>(earlier));
}

// A new record: hearts full, no infinite period, all three times now, no movie watched.
PlayerHeart& Record()
{
    const auto now = TimeText::FromUnix(GameClock::GetNow());
    PlayerHeart initial;
    initial.RecoveryDate = now;
    initial.InfiniteDate = now;
    initial.LastWatchMovieDate = now;
    initial.WatchMovieDailyCount = 0;
    return EnsurePlayerRecord(DataModel::PlayerCacheInstance().PlayerHeartEntity(),
                              &PlayerCache::SavePlayerHeart, initial);
}

// Points into the master cache. The Fetch methods copy one field out at once and do not keep the
// pointer.
const InfiniteHeartItemEntity* FindInfiniteItem(int itemId)
{
    for (const auto& row : DataModel::OutgameCacheInstance().Entities<InfiniteHeartItemEntity>())
    {
        if (row.ItemId == itemId)
        {
            return &row;
        }
    }
    return nullptr;
}
} // namespace

void HeartService::Init()
{
    Record();
}

void HeartService::InitializeHeart()
{
    auto& state = State();
    const auto now = GameClock::GetNow();
    state.maxHeart = static_cast<int>(ParameterService::GetNumber(HeartParameterKey::HeartMax));
    // The pass is checked only at this moment. A pass that starts later takes effect through
    // SetPremiumPassInterval or another InitializeHeart.
    state.recoveryInterval = static_cast<std::int64_t>(ParameterService::GetNumber(
        PlayerInfoService::IsPremiumPassActive(now) ? HeartParameterKey::PremiumPassHeartRecoveryInterval
                                                    : HeartParameterKey::HeartRecoveryInterval));
    const auto& record = Record();
    state.lastRecoveryTime = TimeText::ToUnix(record.RecoveryDate);
    state.lastInfiniteTime = TimeText::ToUnix(record.InfiniteDate);
    state.lastWatchMovieTime = TimeText::ToUnix(record.LastWatchMovieDate);
    state.watchMovieDailyCount = record.WatchMovieDailyCount;
    UpdateHeartInfo(now);
    // Set last, so that if a read above throws, the next operation tries the initialisation again.
    state.isInitialized = true;
}

bool HeartService::IsInitialized()
{
    return State().isInitialized;
}

void HeartService::UpdateHeartInfo(std::int64_t now)
{
    // The order is fixed: the count depends on the infinite flag, and the interval depends on both
    // the flag and the count.
    State().isInfinite.OnNext(State().lastInfiniteTime > now);
    UpdateHeartCount(now);
    UpdateInterval(now);
}

void HeartService::UpdateHeartCount(std::int64_t now)
{
    auto& state = State();
    // Without valid parameters the published count stays as it is, which also avoids dividing by
    // an interval of 0.
    if (state.maxHeart < 1 || state.recoveryInterval < 1)
    {
        return;
    }
    if (state.isInfinite.Value())
    {
        state.heartCount.OnNext(state.maxHeart);
        return;
    }
    const auto remaining = Difference(state.lastRecoveryTime, now);
    // Rounded up, because a heart that is partly recovered is still missing. With an interval of
    // 600, a maximum of 5 and 1300 seconds left, (1300 + 599) / 600 gives 3 missing, so the count
    // is 2.
    const auto missing =
        remaining > 0 ? (remaining + state.recoveryInterval - 1) / state.recoveryInterval : std::int64_t{0};
    state.heartCount.OnNext(static_cast<int>(std::max<std::int64_t>(0, state.maxHeart - missing)));
}

void HeartService::UpdateInterval(std::int64_t now)
{
    auto& state = State();
    std::int64_t interval = 0;
    if (state.isInfinite.Value())
    {
        interval = Difference(state.lastInfiniteTime, now);
    }
    else if (state.heartCount.Value() < state.maxHeart)
    {
        // Takes off the full intervals of the hearts that come after the next one. With 1300
        // seconds left, an interval of 600 and 2 of 5 hearts, 1300 - 600 × 2 leaves 100 seconds to
        // the next heart.
        interval = Difference(state.lastRecoveryTime, now) -
                   state.recoveryInterval * (state.maxHeart - state.heartCount.Value() - 1);
    }
    state.heartInterval.OnNext(std::max<std::int64_t>(0, interval));
}

void HeartService::UseHeart()
{
    EnsureInitialized();
    auto& state = State();
    const auto now = GameClock::GetNow();
    // Brings the infinite flag up to now first, as a period that has run out since the last
    // refresh must no longer make the heart free.
    UpdateHeartInfo(now);
    if (state.isInfinite.Value())
    {
        return;
    }
    if (state.lastRecoveryTime < now)
    {
        state.lastRecoveryTime = now + state.recoveryInterval;
    }
    else
    {
        // Adding to the old time keeps the progress of the heart now recovering. The cap holds the
        // wait to a full set: with 5 hearts at 600 seconds, 2900 seconds left would become 3500
        // and is cut to 3000.
        state.lastRecoveryTime = std::min(state.lastRecoveryTime + state.recoveryInterval,
                                          now + state.recoveryInterval * state.maxHeart);
    }
    SavePlayerHeartData();
    UpdateHeartInfo(now);
    ActionLogService::Send(ActionLogType::UseHeart, {fmt::format("1,{}", state.heartCount.Value())});
}

void HeartService::AddHeart(int addAmount, std::int64_t now)
{
    if (addAmount < 0)
    {
        throw std::invalid_argument(fmt::format("AddHeart: the amount {} is negative", addAmount));
    }
    EnsureInitialized();
    auto& state = State();
    UpdateHeartInfo(now);
    if (state.isInfinite.Value())
    {
        throw AddHeartException(AddHeartException::InInfinite,
                                WordService::FetchWord(AddHeartException::InInfinite));
    }
    // The sum may reach the maximum but not pass it: with 3 of 5 hearts, 2 are accepted and 3 are
    // refused as a whole.
    if (state.heartCount.Value() + addAmount > state.maxHeart)
    {
        throw AddHeartException(AddHeartException::MaxOver,
                                WordService::FetchWord(AddHeartException::MaxOver));
    }
    // Each heart given takes one interval off the wait and leaves the running countdown alone. At
    // 600 seconds per heart, 1300 seconds left and 2 hearts become 100 left and a count of 4 out
    // of 5.
    state.lastRecoveryTime -= state.recoveryInterval * addAmount;
    SavePlayerHeartData();
    UpdateHeartInfo(now);
    ActionLogService::Send(ActionLogType::AddHeart,
                           {fmt::format("{0},{1}", addAmount, state.heartCount.Value())});
}

void HeartService::AddInfiniteHeart(std::int64_t infiniteInterval, std::int64_t now)
{
    EnsureInitialized();
    auto& state = State();
    // Ends any recovery now, so the hearts are still full when the infinite period runs out.
    state.lastRecoveryTime = now;
    if (state.lastInfiniteTime > now)
    {
        // Extends from the old end, so no time is lost: 1000 seconds left plus 1800 make 2800.
        state.lastInfiniteTime += infiniteInterval;
    }
    else
    {
        state.lastInfiniteTime = now + infiniteInterval;
    }
    SavePlayerHeartData();
    UpdateHeartInfo(now);
    ActionLogService::Send(ActionLogType::AddInfiniteHeart, {std::to_string(infiniteInterval)});
}

void HeartService::UpdateLastWatchMovieInfo(std::int64_t now)
{
    EnsureInitialized();
    auto& state = State();
    state.lastWatchMovieTime = now;
    ++state.watchMovieDailyCount;
    // Written to the record here because SavePlayerHeartData copies only the three times.
    Record().WatchMovieDailyCount = state.watchMovieDailyCount;
    SavePlayerHeartData();
}

void HeartService::SetPremiumPassInterval()
{
    EnsureInitialized();
    auto& state = State();
    const auto now = GameClock::GetNow();
    // The count must be worked out at the old interval before that is replaced, as the new full
    // time is built from it.
    UpdateHeartInfo(now);
    state.recoveryInterval = static_cast<std::int64_t>(
        ParameterService::GetNumber(HeartParameterKey::PremiumPassHeartRecoveryInterval));
    // Keeps the count steady across the switch. Going from 600 to 300 seconds with 2 of 5 hearts
    // and 1300 seconds left, the wait becomes 900, still 3 missing. Left at 1300, it would count
    // as 5 missing and show no hearts.
    const auto full = now + state.recoveryInterval * (state.maxHeart - state.heartCount.Value());
    if (state.lastRecoveryTime > full)
    {
        state.lastRecoveryTime = full;
    }
    SavePlayerHeartData();
    UpdateHeartInfo(now);
}

void HeartService::SavePlayerHeartData()
{
    auto& state = State();
    auto& record = Record();
    record.RecoveryDate = TimeText::FromUnix(state.lastRecoveryTime);
    record.InfiniteDate = TimeText::FromUnix(state.lastInfiniteTime);
    record.LastWatchMovieDate = TimeText::FromUnix(state.lastWatchMovieTime);
    DataModel::PlayerCacheInstance().SavePlayerHeart();
}

bool HeartService::CanDecreaseInterval()
{
    EnsureInitialized();
    const auto now = GameClock::GetNow();
    // Compares the stored times themselves, so the answer does not depend on when the streams were
    // last refreshed.
    return State().lastRecoveryTime >= now || State().lastInfiniteTime > now;
}

Engine::Observable<int> HeartService::HeartCount()
{
    return State().heartCount;
}

Engine::Observable<std::int64_t> HeartService::HeartInterval()
{
    return State().heartInterval;
}

Engine::Observable<bool> HeartService::IsInfinite()
{
    return State().isInfinite;
}

// As of the last UpdateHeartInfo. Call that first when time may have passed.
int HeartService::CurrentHeartCount()
{
    return State().heartCount.Value();
}

std::int64_t HeartService::CurrentHeartInterval()
{
    return State().heartInterval.Value();
}

bool HeartService::CurrentIsInfinite()
{
    return State().isInfinite.Value();
}

int HeartService::MaxHeart()
{
    return State().maxHeart;
}

std::int64_t HeartService::RecoveryInterval()
{
    return State().recoveryInterval;
}

std::int64_t HeartService::LastRecoveryTime()
{
    return State().lastRecoveryTime;
}

std::int64_t HeartService::LastInfiniteTime()
{
    return State().lastInfiniteTime;
}

int HeartService::WatchMovieDailyCount()
{
    return State().watchMovieDailyCount;
}

std::string HeartService::FetchInfiniteName(int itemId)
{
    const auto* item = FindInfiniteItem(itemId);
    return item ? item->Name : std::string();
}

std::string HeartService::FetchInfiniteExplanation(int itemId)
{
    const auto* item = FindInfiniteItem(itemId);
    return item ? item->Explanation : std::string();
}

std::string HeartService::FetchInfiniteImageName(int itemId)
{
    const auto* item = FindInfiniteItem(itemId);
    return item ? item->ImageName : std::string();
}

int HeartService::FetchInfiniteMinutes(int itemId)
{
    const auto* item = FindInfiniteItem(itemId);
    return item ? item->InfiniteMinutes : 0;
}

} // namespace Tessel
