/*
 * Puts a daily reward behind a watched countdown. Start checks the allowance before it shows the
 * countdown, and OnFinished then gets the outcome and asks the service for the reward. OnFinished
 * holds no state, so it takes the time afresh.
 */
#include "game/Advert/GiftBoxAdFlow.h"

#include "game/Advert/AdCountdownPopup.h"
#include "game/OutGame/RewardText.h"
#include "game/Popups/MessagePopup.h"
#include "services/Advert/GiftBoxAdRewardService.h"
#include "services/Time/GameClock.h"

#include "engine/Log/Log.h"

#include <fmt/format.h>

namespace Tessel
{

namespace
{
constexpr const char* Title = "広告報酬";

void OnFinished(bool watched)
{
    if (!watched)
    {
        MessagePopup::Show(MessagePopup::Kind::Notice, Title, "広告をスキップしたため報酬はありません。",
                           "OK", {});
        return;
    }
    // One time serves both service calls, so the reward and the count left belong to the same
    // moment even around a change of day.
    const auto now = GameClock::GetNow();
    try
    {
        const auto reward = GiftBoxAdRewardService::ReceiveReward(now);
        // The reward can still be empty here: Start made its check before the countdown, and this
        // call decides.
        const auto text = reward
                              ? fmt::format("{} を受け取りました。\n本日あと {} 回", RewardText::Of(*reward),
                                            GiftBoxAdRewardService::RemainingToday(now))
                              : std::string("本日の広告報酬は終了しました。");
        MessagePopup::Show(MessagePopup::Kind::Notice, Title, text, "OK", {});
    }
    catch (const std::exception& error)
    {
        Engine::Log::Warning(std::string("GiftBoxAdReward: ") + error.what());
        MessagePopup::Show(MessagePopup::Kind::Notice, Title,
                           std::string("受け取れませんでした。\n") + error.what(), "OK", {});
    }
}
} // namespace

void GiftBoxAdFlow::Start()
{
    if (!GiftBoxAdRewardService::CanReceive(GameClock::GetNow()))
    {
        MessagePopup::Show(
            MessagePopup::Kind::Notice, Title,
            fmt::format("本日の広告報酬は終了しました。(1日 {} 回)", GiftBoxAdRewardService::DailyLimit()),
            "OK", {});
        return;
    }
    AdCountdownPopup::Show(OnFinished);
}

} // namespace Tessel
