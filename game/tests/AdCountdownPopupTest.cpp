/*
 * Plays the gift-box advertisement flow through its real popups, frame by frame, and checks the
 * closing notice, the money held and the daily count. The fixture seeds the random numbers and
 * puts in a reward of 50 Money, so the amounts can be stated exactly.
 */
#include "game/Advert/AdCountdownPopup.h"
#include "game/Advert/GiftBoxAdFlow.h"
#include "game/tests/support/OutGameFixture.h"

#include "services/Advert/GiftBoxAdRewardService.h"
#include "services/Item/ItemService.h"
#include "services/Player/PlayerInfoService.h"

#include "engine/Files/Random.h"

#include <gmock/gmock.h>

using namespace Tessel;

namespace
{
// The sample master data: three advertisement rewards a day.
class AdCountdownPopupTest : public Testing::OutGameFixture
{
protected:
    AdCountdownPopupTest()
    {
        Engine::Random::InitState(3);
        PlayerInfoService::Initialize();
        GiftBoxAdRewardEntity money;
        money.ItemType = "Money";
        money.ItemVal = 50;
        money.Weight = 1;
        Put<GiftBoxAdRewardEntity>({money});
    }

    // Starts the flow and lets the countdown run out (watched) or presses skip; answers the notice.
    std::string Watch(bool skip)
    {
        GiftBoxAdFlow::Start();
        loop.RunFrames(2);
        // A message open this early means that no countdown was shown, as when the daily limit is
        // reached, so there is nothing to skip or wait for.
        if (!OpenMessage())
        {
            if (skip)
            {
                EXPECT_TRUE(Click("AdSkipButton"));
            }
            loop.RunFrames(static_cast<int>(AdCountdownPopup::Seconds * 60) + 5);
        }
        auto notice = OpenMessage();
        EXPECT_TRUE(notice);
        const auto message = notice ? notice->Message() : std::string();
        if (notice)
        {
            notice->Press();
        }
        loop.RunFrames(2);
        return message;
    }
};
} // namespace

// Five starts: watched, skipped, watched, watched, refused. The skipped one neither pays nor uses
// up the day's count, so three rewards of 50 make 150 and the count ends at 3.
TEST_F(AdCountdownPopupTest, AWatchedAdvertisementRewardsAndTheDailyCountEndsThem)
{
    EXPECT_THAT(Watch(false), testing::HasSubstr("ゴールド ×50 を受け取りました。\n本日あと 2 回"));
    EXPECT_THAT(Watch(true), testing::HasSubstr("スキップ"));
    EXPECT_EQ(ItemService::Amount(ItemType::Money), 50);
    Watch(false);
    Watch(false);
    EXPECT_THAT(Watch(false), testing::HasSubstr("本日の広告報酬は終了しました"));
    EXPECT_EQ(ItemService::Amount(ItemType::Money), 150);
    EXPECT_EQ(GiftBoxAdRewardService::TodayCount(Now), 3);
}
