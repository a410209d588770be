/*
 * Works out from the options and the hearts which notifications are due, and hands them to a
 * notification centre when the game is paused. Plan schedules nothing itself, but it does bring
 * the heart state up to now.
 */
#include "services/Notification/LocalNotificationPlanner.h"

#include "services/Heart/HeartService.h"
#include "services/Option/PlayerOptionService.h"

namespace Tessel
{

std::vector<LocalNotification> LocalNotificationPlanner::Plan(std::int64_t now)
{
    std::vector<LocalNotification> plan;
    if (!PlayerOptionService::IsNoticeEnabled())
    {
        return plan;
    }
    if (!HeartService::IsInitialized())
    {
        HeartService::InitializeHeart();
    }
    // Must precede the checks below, so that the heart count and the recovery time belong to now.
    HeartService::UpdateHeartInfo(now);
    if (!HeartService::CurrentIsInfinite() && HeartService::CurrentHeartCount() < HeartService::MaxHeart())
    {
        plan.push_back({HeartFullId, "ハートが満タンです", "ハートが全回復しました。ステージに挑戦しよう！",
                        HeartService::LastRecoveryTime()});
    }
    // The next UTC midnight: for 100000 the day is 1, giving 2 * 86400 = 172800. Exactly at
    // midnight it is the following one.
    plan.push_back({LoginBonusId, "ログインボーナス", "今日のログインボーナスを受け取れます。",
                    (now / DaySeconds + 1) * DaySeconds});
    return plan;
}

void LocalNotificationPlanner::OnPause(ILocalNotificationCenter& center, bool paused, std::int64_t now)
{
    // Cancelling in both cases also removes a heart notice that the new plan no longer contains.
    center.CancelAll();
    if (paused)
    {
        for (const auto& notification : Plan(now))
        {
            center.Schedule(notification);
        }
    }
}

} // namespace Tessel
