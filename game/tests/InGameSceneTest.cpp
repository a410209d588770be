#include "game/InGame/BoardView.h"
#include "game/InGame/InGameScene.h"
#include "game/InGame/ResultPanel.h"
#include "game/Scenes/MapContext.h"
#include "game/Scenes/SceneNames.h"
#include "game/Tutorial/FirstStageTutorial.h"
#include "game/tests/support/OutGameFixture.h"

#include "puzzle/Stage/StageContext.h"
#include "services/Tutorial/TutorialService.h"

#include "engine/Files/Paths.h"
#include "engine/Scenes/FindObjects.h"
#include "engine/UI/EventSystem.h"
#include "engine/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>

using namespace Tessel;

namespace
{

// The in-game scene's content over the game's own services: the sample master data, the
// player's records, the action logs and the scene connector, with the stage files of the test data in the
// package's built-in resources.
class InGameSceneTest : public Testing::OutGameFixture
{
protected:
    InGameSceneTest()
    {
        const auto json = package.Path() / "Resources" / "BuiltIn" / "Json";
        std::filesystem::create_directories(json);
        std::filesystem::copy_file(std::string(TESSEL_TEST_DATA_DIR) + "/one_move_clear.json",
                                   json / "one_move_clear.json");
        Engine::Paths::SetPackagePath(package.Path());
    }

    // Builds stage 1's run on the stage file that the first chain clears, and runs its first frame.
    InGameData BuildStageOne()
    {
        auto data = StageContext::Defaults().MakeInGameData("one_move_clear.json");
        data.SetStageId(1);
        auto starter = Engine::GameObject::Create("Starter");
        InGameScene::Build(*starter, std::make_shared<InGameContext>(InGameContext{data}));
        loop.RunFrame();
        return data;
    }

    // Links the bottom row's first three cells, the chain that clears the stage.
    static void LinkFirstChain(const BoardView& board)
    {
        Engine::EventSystem::PointerDown(0, board.CellScreenPosition({0, 0}));
        Engine::EventSystem::PointerMove(0, board.CellScreenPosition({1, 0}));
        Engine::EventSystem::PointerMove(0, board.CellScreenPosition({2, 0}));
        Engine::EventSystem::PointerUp(0, board.CellScreenPosition({2, 0}));
    }

    TemporaryFolder package{"ingame-scene"};
};

} // namespace

TEST_F(InGameSceneTest, AClearedStageIsRecordedAndReportedOnceAndLeadsBackToTheMapFocusedOnIt)
{
    BuildStageOne();
    auto board = Engine::FindFirstObjectByType<BoardView>();
    ASSERT_TRUE(board);

    LinkFirstChain(*board);
    ASSERT_TRUE(loop.RunUntil([&] { return board->Field().Result() == StageResult::Cleared; }, 2000));
    loop.RunFrames(30);

    // The stage service recorded the run: its StageClear action log names the panel's score and
    // stars.
    const auto panel = Engine::FindFirstObjectByType<ResultPanel>();
    ASSERT_TRUE(panel && panel->Record());
    EXPECT_GT(panel->Record()->Score, 0);
    EXPECT_EQ(sent, (std::vector<Testing::SentActionLog>{
                        {ActionLogType::StageClear,
                         {fmt::format("1,{},{}", panel->Record()->Score, panel->Record()->Star)}}}));

    ASSERT_TRUE(Click("ResultBackButton"));
    EXPECT_EQ(ActiveSceneAfterFrames(), SceneNames::Map);
    const auto map = Engine::FindFirstObjectByType<Testing::ContextRecorder<MapContext>>();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->Context()->FocusStageId, 1);
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(InGameSceneTest, TheFirstStageShowsHowToLinkOnceUntilTheFirstLink)
{
    const auto data = BuildStageOne();
    auto tutorial = Engine::FindFirstObjectByType<FirstStageTutorial>();
    ASSERT_TRUE(tutorial);
    EXPECT_EQ(TextOf("TutorialText").rfind("Link the pieces\n", 0), 0u) << "the text of master data";
    EXPECT_TRUE(TutorialService::IsCompleted(FirstStageTutorial::TutorialKey));

    // It lets the board take the link, and goes once the link is made.
    auto board = Engine::FindFirstObjectByType<BoardView>();
    ASSERT_TRUE(board);
    LinkFirstChain(*board);
    ASSERT_TRUE(loop.RunUntil([&] { return board->Field().Result() == StageResult::Cleared; }, 2000));
    EXPECT_FALSE(tutorial->GameObject()->ActiveInHierarchy());

    // Played again, the stage has no lesson.
    ASSERT_TRUE(Click("ResultBackButton"));
    loop.RunFrames(3);
    auto again = Engine::GameObject::Create("Starter");
    InGameScene::Build(*again, std::make_shared<InGameContext>(InGameContext{data}));
    loop.RunFrame();
    EXPECT_FALSE(Find("TutorialOverlay"));
}
