// The popups of the daily features over the sample master data: settings kept across a restart,
// missions received once, the gift box's receive-all, the terms declined and read again.
#include "game/GiftBox/GiftBoxPopup.h"
#include "game/Mission/MissionPopup.h"
#include "game/Popups/ServiceTermsPopup.h"
#include "game/Settings/SettingsPopup.h"
#include "game/tests/support/OutGameFixture.h"

#include "services/GiftBox/GiftBoxService.h"
#include "services/Heart/HeartService.h"
#include "services/Item/ItemService.h"
#include "services/Option/PlayerOptionService.h"
#include "services/Player/PlayerInfoService.h"
#include "services/Stage/StageService.h"
#include "services/Word/WordService.h"

#include "engine/Scenes/FindObjects.h"

#include <gtest/gtest.h>

using namespace Tessel;

namespace
{
// Sets up the options and the hearts for each test, since the settings popup shows the first and
// receiving a heart gift depends on the second.
class DailyPopupsTest : public Testing::OutGameFixture
{
protected:
    DailyPopupsTest()
    {
        PlayerOptionService::Initialize();
        HeartService::Init();
        HeartService::InitializeHeart();
    }
};
} // namespace

// Each press on a down button takes off 10 points: two bring the music from 100% to 80%, one
// brings the effects to 90%, and the slider then sets those to 50%.
TEST_F(DailyPopupsTest, SettingsChangeAtOnceAndAreKeptAcrossARestart)
{
    auto popup = SettingsPopup::Show();
    ASSERT_TRUE(popup);
    EXPECT_EQ(TextOf("SettingsBgmValue"), "100%");
    EXPECT_EQ(LabelOf("SettingsVibrationToggle"), "ON");
    ASSERT_TRUE(Click("SettingsBgmDownButton"));
    ASSERT_TRUE(Click("SettingsBgmDownButton"));
    ASSERT_TRUE(Click("SettingsSeDownButton"));
    ASSERT_TRUE(Click("SettingsVibrationToggle"));
    EXPECT_EQ(TextOf("SettingsBgmValue"), "80%");
    EXPECT_EQ(TextOf("SettingsSeValue"), "90%");
    EXPECT_EQ(LabelOf("SettingsVibrationToggle"), "OFF");
    // A press on the slider's track sets the volume where it is: the middle.
    ASSERT_TRUE(Click("SettingsSeSlider"));
    EXPECT_EQ(TextOf("SettingsSeValue"), "50%");
    ASSERT_TRUE(Click("SettingsCloseButton"));
    loop.RunFrames(2);

    // The values are read after a restart, so they must come from what was saved and not from the
    // popup's or the service's memory.
    Restart();
    EXPECT_FLOAT_EQ(PlayerOptionService::BgmVolume(), 0.8f);
    EXPECT_FLOAT_EQ(PlayerOptionService::SeVolume(), 0.5f);
    EXPECT_FALSE(PlayerOptionService::IsVibrationEnabled());
    SettingsPopup::Show();
    EXPECT_EQ(TextOf("SettingsBgmValue"), "80%");
    EXPECT_EQ(LabelOf("SettingsVibrationToggle"), "OFF");
}

// One finished stage clears mission 3 but not mission 2, so the labels show both states side by
// side.
TEST_F(DailyPopupsTest, AClearedMissionsRewardIsReceivedOnceFromItsButton)
{
    StageService::FinishStage(1, 5000, true);
    auto popup = MissionPopup::Show();
    ASSERT_TRUE(popup);
    EXPECT_EQ(LabelOf("MissionReceiveButton3"), "受け取る");
    EXPECT_EQ(LabelOf("MissionReceiveButton2"), "未達成");
    const int before = ItemService::Amount(ItemType::Money);
    ASSERT_TRUE(Click("MissionReceiveButton3"));
    EXPECT_EQ(popup->Message(), "ゴールド ×200 を受け取りました!");
    EXPECT_EQ(ItemService::Amount(ItemType::Money), before + 200);
    EXPECT_EQ(LabelOf("MissionReceiveButton3"), "受取済");
    // The button still takes the press after the reward was received, but the amount must not grow
    // a second time.
    ASSERT_TRUE(Click("MissionReceiveButton3"));
    EXPECT_EQ(ItemService::Amount(ItemType::Money), before + 200);
    // Its reward opened the next mission.
    EXPECT_EQ(LabelOf("MissionReceiveButton4"), "未達成");
}

// Two gifts are waiting: 300 Money, which fits, and a heart, which does not while the hearts are
// full. Receiving all takes the first, leaves the second and adds the reason to the message.
TEST_F(DailyPopupsTest, TheGiftBoxReceivesAllThatFitsAndSaysWhyTheRestStays)
{
    GiftBoxService::Refresh(Now);
    auto popup = GiftBoxPopup::Show();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(Find("GiftBoxAdButton"));
    ASSERT_TRUE(Click("GiftBoxReceiveAllButton"));
    EXPECT_EQ(popup->Message(), "1件のプレゼントを受け取りました!\n1件は受け取れませんでした: " +
                                    WordService::FetchWord("gift_box_receive_fail_heart_max_over"));
    EXPECT_EQ(ItemService::Amount(ItemType::Money), 300);
    loop.RunFrames(1);
    EXPECT_EQ(GiftBoxService::Count(Now), 1u);
    // The gift left over is the heart. Its button is named after its PrimaryIndex, so the index is
    // read before the gift is received.
    const auto heart = GiftBoxService::Gifts(Now).front().PrimaryIndex;
    // Using a heart makes room, and the same gift can then be received.
    HeartService::UseHeart();
    ASSERT_TRUE(Click("GiftBoxReceiveButton" + std::to_string(heart)));
    EXPECT_EQ(popup->Message(), "ハート ×1 を受け取りました!");
    EXPECT_EQ(LabelOf("Rows"), "プレゼントはありません。");
}

// Declining takes two steps. The first press keeps the popup open, shows what declining means and
// removes the agree button; only the confirm button closes it.
TEST_F(DailyPopupsTest, DecliningTheTermsSaysWhatItMeansAndOffersToReadAgain)
{
    auto terms = GamePopup::Open<ServiceTermsPopup>(ServiceTermsPopup::TemplatePath);
    ASSERT_TRUE(terms);
    ASSERT_TRUE(Click("TermsReadButton"));
    ASSERT_TRUE(Find("TermsCloseButton"));
    ASSERT_TRUE(Click("TermsCloseButton"));
    loop.RunFrames(2);
    ASSERT_TRUE(Click("DeclineButton"));
    EXPECT_FALSE(terms->IsClosed());
    EXPECT_TRUE(Find("TermsDeclinedMessage"));
    EXPECT_FALSE(Find("AgreeButton"));
    // Reading again brings back the decline button, so the player can go round once more before
    // confirming.
    ASSERT_TRUE(Click("TermsReadAgainButton"));
    ASSERT_TRUE(Click("DeclineButton"));
    ASSERT_TRUE(Click("TermsDeclineConfirmButton"));
    EXPECT_TRUE(terms->IsClosed());
    // Closing by this path must leave the agreement unset.
    EXPECT_FALSE(PlayerInfoService::Info().IsAgreeServiceTerms);
}
