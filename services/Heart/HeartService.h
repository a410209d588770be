#pragma once

#include "engine/Streams/Observable.h"

#include <cstdint>
#include <string>

namespace Tessel
{

// Hearts, the lives that playing a stage costs. They come back one at a time every recovery
// interval up to MaxHeart; the premium pass shortens the interval; an infinite-heart item
// suspends the cost for a while.
//
// The state is a few times in whole Unix seconds: the time at which the hearts are full again
// (LastRecoveryTime) and the end of the infinite period (LastInfiniteTime), kept in the player's
// heart record as decimal text. The heart count and the seconds to the next heart are derived
// from them on demand (UpdateHeartInfo) and published as value streams for the views. Spending
// and gaining hearts report action logs to the game server, fire-and-forget (ActionLogService).
//
// A process-wide service: InitializeHeart reads the record and the master parameters once the
// player cache and master data are loaded (and again after they were reloaded, as after a data
// reset); every operation initialises it first when needed. Operations bring the published values
// up to their time before they decide. Main thread only; the streams emit inside the operation
// that changes them.
class HeartService
{
public:
    // Creates the heart record when the player has none: full hearts, no infinite period, all
    // three times now, no movie watched.
    static void Init();
    // Reads MaxHeart and the recovery interval (the premium-pass one while the pass runs) from
    // master data and the times from the record, then UpdateHeartInfo(now).
    static void InitializeHeart();
    static bool IsInitialized();

    // Spends one heart at the clock's time; nothing while infinite. When the hearts were full the
    // full-recovery time becomes now + interval, otherwise it moves one interval later, never past
    // now + interval × MaxHeart. Saves and reports UseHeart "1,{count}".
    static void UseHeart();
    // Gives hearts back: refused with AddHeartException while infinite
    // ("gift_box_receive_fail_heart_in_infinite") or when the count would pass MaxHeart
    // ("gift_box_receive_fail_heart_max_over"), changing nothing. Saves and reports
    // AddHeart "{amount},{count}". A negative amount is refused with std::invalid_argument.
    static void AddHeart(int addAmount, std::int64_t now);
    // Fills the hearts and starts, or extends while one runs, an infinite period of
    // infiniteInterval seconds. Saves and reports AddInfiniteHeart "{interval}".
    static void AddInfiniteHeart(std::int64_t infiniteInterval, std::int64_t now);
    // Counts one more recovery movie watched at now and saves it.
    static void UpdateLastWatchMovieInfo(std::int64_t now);
    // Switches to the premium-pass interval and pulls the full-recovery time in to what the
    // missing hearts take at that interval; saves.
    static void SetPremiumPassInterval();

    // IsInfinite, then UpdateHeartCount and UpdateInterval.
    static void UpdateHeartInfo(std::int64_t now);
    static void UpdateHeartCount(std::int64_t now);
    static void UpdateInterval(std::int64_t now);
    static void SavePlayerHeartData();
    // The hearts are still recovering, or an infinite period runs.
    static bool CanDecreaseInterval();

    static Engine::Observable<int> HeartCount();
    static Engine::Observable<std::int64_t> HeartInterval();
    static Engine::Observable<bool> IsInfinite();
    // The last published values.
    static int CurrentHeartCount();
    static std::int64_t CurrentHeartInterval();
    static bool CurrentIsInfinite();

    static int MaxHeart();
    static std::int64_t RecoveryInterval();
    static std::int64_t LastRecoveryTime();
    static std::int64_t LastInfiniteTime();
    static int WatchMovieDailyCount();

    // The texts and duration of an infinite-heart item (infinite_heart_item); empty texts and 0
    // for an unknown item.
    static std::string FetchInfiniteName(int itemId);
    static std::string FetchInfiniteExplanation(int itemId);
    static std::string FetchInfiniteImageName(int itemId);
    static int FetchInfiniteMinutes(int itemId);
};

} // namespace Tessel
