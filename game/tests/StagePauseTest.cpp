/*
 * Covers the three ways out of a paused stage: resume, retry and quit. The fixture starts stage 1
 * through the stage service and builds the real screen around it, and each test then leaves the
 * pause popup by another button. What is compared is the time scale, the active scene, the hearts
 * left and whether an attempt was recorded.
 */
#include "game/InGame/InGameScreen.h"
#include "game/Scenes/SceneNames.h"
#include "game/StageFlow/PausePopup.h"
#include "game/StageFlow/PreStagePopup.h"
#include "game/tests/support/OutGameFixture.h"

#include "services/ActionLog/ActionLogService.h"
#include "services/Fluffer/EquipFlufferService.h"
#include "services/Heart/HeartService.h"
#include "services/Stage/MasterInGameData.h"
#include "services/Stage/StageService.h"

#include "engine/Core/Time.h"
#include "engine/Files/Paths.h"
#include "engine/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Tessel;

namespace
{
// Stage 1 of master data started as the map starts it (a heart spent) and its screen built with
// the game's recorder; its stage file is a board of the test data among the built-in resources.
class StagePauseTest : public Testing::OutGameFixture
{
protected:
    StagePauseTest()
    {
        // The copy below does not create missing folders, so they have to exist first.
        std::filesystem::create_directories(files.Path() / "Resources" / "BuiltIn" / "Json");
        std::filesystem::copy_file(std::filesystem::path(TESSEL_TEST_DATA_DIR) / "random_board.json",
                                   files.Path() / "Resources" / "BuiltIn" / "Json" / "stage_01.json");
        // Set before the stage is started, so that its file is looked up in the folder just
        // filled.
        Engine::Paths::SetPackagePath(files.Path());
        HeartService::InitializeHeart();
        EquipFlufferService::Initialize(Now);
        InGameScreen::Services services;
        services.Provider = provider;
        services.MasterData = std::make_shared<MasterInGameData>();
        services.Recorder = StageServiceRecorder();
        services.SceneName = "Screen";
        InGameScreen::Build(InGameContext{StageService::StartStage(1)}, services);
        loop.RunFrame();
        // Drops what starting the stage logged, so the tests see only what their own presses send.
        sent.clear();
    }

    // A member, so the folder exists before the constructor body runs and lasts as long as the
    // test.
    TemporaryFolder files{"pause"};
};
} // namespace

TEST_F(StagePauseTest, PausingStopsTheStageAndResumingGoesOnWithNothingRecorded)
{
    ASSERT_TRUE(Click("PauseButton"));
    auto popup = OpenPopup<PausePopup>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(TextOf("PauseNotice"), PausePopup::FailureNotice);
    ASSERT_TRUE(Click("PauseResumeButton"));
    EXPECT_TRUE(popup->IsClosed());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    // No record at all, unlike quitting, which stores one marked as not cleared.
    EXPECT_FALSE(StageService::FetchPlayerStage(1));
    EXPECT_EQ(ActiveSceneAfterFrames(), "Screen");
}

TEST_F(StagePauseTest, QuittingIsAFailedAttemptWhoseHeartStaysSpent)
{
    EXPECT_EQ(HeartService::CurrentHeartCount(), 4);
    ASSERT_TRUE(Click("PauseButton"));
    ASSERT_TRUE(Click("PauseQuitButton"));
    // The time scale is global, so leaving it at 0 would freeze the next scene too.
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(ActiveSceneAfterFrames(), SceneNames::Map);
    const auto record = StageService::FetchPlayerStage(1);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->IsClear, 0);
    EXPECT_EQ(record->Star, 0);
    EXPECT_EQ(HeartService::CurrentHeartCount(), 4);
    EXPECT_TRUE(sent.empty()) << "a failed attempt reports no clear";
}

TEST_F(StagePauseTest, RetryingRecordsTheFailureAndStartsAgainOnANewHeart)
{
    ASSERT_TRUE(Click("PauseButton"));
    ASSERT_TRUE(Click("PauseRetryButton"));
    EXPECT_EQ(ActiveSceneAfterFrames(), SceneNames::InGame);
    EXPECT_EQ(StageService::FetchPlayerStage(1)->IsClear, 0);
    // Starting took the first of five hearts and the retry takes another: 5 - 1 - 1 = 3, the
    // number that the log below carries as well.
    EXPECT_EQ(HeartService::CurrentHeartCount(), 3);
    EXPECT_EQ(sent, (std::vector<Testing::SentActionLog>{{ActionLogType::UseHeart, {"1,3"}}}));
}
