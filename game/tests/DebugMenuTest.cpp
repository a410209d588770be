/*
 * Drives the debug menu the way a player would, by clicks and typed text, and checks the result on
 * the hearts, stages, items and clock behind it. OpenMenu puts the overlay button on screen,
 * presses it and hands back the open popup; Type then fills a field before a row's button is
 * clicked. The clock offset and the settings are global and outlive a test, so the fixture resets
 * both on its way out. The last test uses the same settings to decide whether an error popup
 * offers a report.
 */
#include "game/Debug/DebugMenuOverlay.h"
#include "game/Debug/DebugMenuPopup.h"
#include "game/Debug/DebugTools.h"
#include "game/Play/PlayTargets.h"
#include "game/Scenes/SceneNames.h"
#include "game/tests/support/OutGameFixture.h"

#include "services/Heart/HeartService.h"
#include "services/Item/ItemService.h"
#include "services/Stage/StageService.h"
#include "services/Time/GameClock.h"

#include "engine/Files/Settings.h"
#include "engine/Scenes/FindObjects.h"
#include "engine/UI/EventSystem.h"

#include <gmock/gmock.h>

using namespace Tessel;

namespace
{
class DebugMenuTest : public Testing::OutGameFixture
{
protected:
    DebugMenuTest()
    {
        HeartService::Init();
        HeartService::InitializeHeart();
    }
    ~DebugMenuTest() override
    {
        // The offset and the settings would otherwise carry over into the next test in the same
        // process.
        GameClock::SetDebugOffset(0);
        Engine::Settings::Instance().Clear();
    }

    // The click gives the field the focus, and the text then goes to the event system without
    // naming a target. A failed assertion here returns from this helper but does not stop the
    // calling test.
    void Type(const std::string& field, const std::string& text)
    {
        ASSERT_TRUE(Click(field)) << field;
        Engine::EventSystem::TextInput(text);
    }

    std::shared_ptr<DebugMenuPopup> OpenMenu()
    {
        DebugMenuOverlay::Ensure();
        loop.RunFrames(2);
        EXPECT_TRUE(Click("DebugMenuButton"));
        loop.RunFrames(2);
        // A closed popup can still turn up in the search, so the first one that is not closed is
        // taken. Null means the menu did not open, which callers assert on.
        for (const auto& menu : Engine::FindObjectsByType<DebugMenuPopup>())
        {
            if (!menu->IsClosed())
            {
                return menu;
            }
        }
        return nullptr;
    }
};
} // namespace

TEST_F(DebugMenuTest, ADevelopmentBuildShowsTheMenuUnlessTheSettingTurnsItOff)
{
    EXPECT_TRUE(DebugTools::IsDevelopmentBuild()); // the tests are built as a development build
    EXPECT_TRUE(DebugTools::IsEnabled());
    // The explicit setting wins over the build kind, which alone had enabled the menu a moment
    // before.
    Engine::Settings::Instance().Set("debug.menu", false);
    EXPECT_FALSE(DebugTools::IsEnabled());
}

TEST_F(DebugMenuTest, TheMenusRowsChangeThePlayerThroughTheServices)
{
    auto menu = OpenMenu();
    ASSERT_TRUE(menu);

    Type("DebugHeartsInput", "1");
    ASSERT_TRUE(Click("DebugSetHeartsButton"));
    EXPECT_EQ(HeartService::CurrentHeartCount(), 1);
    // Unlocking clears the stages before as a run does (their clear rewards included).
    Type("DebugStageInput", "3");
    ASSERT_TRUE(Click("DebugUnlockStageButton"));
    EXPECT_TRUE(StageService::FetchPlayerStage(2)->IsClear);
    Type("DebugMoneyInput", "777");
    ASSERT_TRUE(Click("DebugSetMoneyButton"));
    EXPECT_EQ(ItemService::Amount(ItemType::Money), 777);

    // The clock moves the hearts on: one heart comes back every 1800 s.
    Type("DebugClockOffsetInput", "1");
    ASSERT_TRUE(Click("DebugSetClockButton"));
    // A typed 1 moves the clock by one hour, 3600 s.
    EXPECT_EQ(GameClock::GetNow(), Now + 3600);
    // The moved time is passed in by hand: 3600 / 1800 = 2 hearts come back, so 1 + 2 = 3.
    HeartService::UpdateHeartInfo(GameClock::GetNow());
    EXPECT_EQ(HeartService::CurrentHeartCount(), 3);

    // A refusal says why and changes nothing.
    Type("DebugHeartsInput", "9");
    ASSERT_TRUE(Click("DebugSetHeartsButton"));
    EXPECT_THAT(menu->Status(), testing::HasSubstr("できません"));
    EXPECT_EQ(HeartService::CurrentHeartCount(), 3);

    // What the menu did is kept: the next start reads it back.
    ASSERT_TRUE(Click("DebugMenuCloseButton"));
    EXPECT_TRUE(menu->IsClosed());
    Restart();
    EXPECT_EQ(ItemService::Amount(ItemType::Money), 777);
}

TEST_F(DebugMenuTest, ResetEmptiesThePlayerAndReturnsToTheTitle)
{
    // Gives the player something to lose, so that the empty item list at the end proves the reset.
    ItemService::Add(ItemType::Money, 50);
    ASSERT_TRUE(OpenMenu());
    ASSERT_TRUE(Click("DebugResetDataButton"));
    EXPECT_EQ(ActiveSceneAfterFrames(), SceneNames::Title);
    EXPECT_TRUE(DataModel::PlayerCacheInstance().PlayerItemEntities().empty());
}

TEST_F(DebugMenuTest, ErrorPopupsOfferAReportWhileReportsAreSetUp)
{
    // Shows one popup, looks for the report button and presses the popup away again, so that its
    // button cannot be found by the next call.
    auto reportShown = [this](MessagePopup::Kind kind)
    {
        auto popup = MessagePopup::Show(kind, "title", "message", "OK", {});
        loop.RunFrames(2);
        const bool shown = PlayTargets::FindActive("MessageReportButton") != nullptr;
        popup->Press();
        loop.RunFrames(2);
        return shown;
    };
    EXPECT_FALSE(reportShown(MessagePopup::Kind::Error)); // reports are not set up
    auto& settings = Engine::Settings::Instance();
    settings.Set("report.webhookUrl", "http://127.0.0.1/reports");
    settings.Set("report.accessToken", "token");
    // Both settings are present now, yet a notice still has no report button: the popup's kind
    // counts as well.
    EXPECT_FALSE(reportShown(MessagePopup::Kind::Notice));
    EXPECT_TRUE(reportShown(MessagePopup::Kind::Error));
}
