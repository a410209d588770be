/*
 * Runs the two sample scenes on the test loop and reads the progress of start-up from the info
 * log. One test goes from scene A to B with a context, the other opens B directly.
 */
#include "app/Sample/SampleScenes.h"

#include "app/ApplicationStarter.h"
#include "app/Sample/SampleApplicationStartBehavior.h"
#include "app/Sample/SampleContextB.h"
#include "app/SceneConnectProvider.h"

#include "engine/Core/Input.h"
#include "engine/Scenes/SceneManager.h"

#include "engine/tests/support/LoopFixture.h"

#include <string>
#include <vector>

using namespace Engine;
using namespace ZQ::SceneLoom;
using namespace ZQ::SceneLoom::Sample;
using Lines = std::vector<std::string>;

namespace
{
using Starter = ApplicationStarter<SampleApplicationStartBehavior>;

class SampleTest : public LoopFixture
{
protected:
    void SetUp() override { RegisterSampleScenes(); }
    // The singletons are destroyed after each test; otherwise completed phases or a mounted
    // context could reach the next one.
    void TearDown() override
    {
        Starter::Instance()->Destroy();
        SceneConnectProvider::Instance()->Destroy();
        ContextHolder<SampleContextB>::Instance()->Destroy();
    }
    Lines InfoLines() { return log->Messages(LogType::Log); }
};
} // namespace

TEST_F(SampleTest, AKeyPressInSceneAConnectsToSceneBWhichGreetsTheUserFromItsContext)
{
    SceneManager::LoadSceneAsync("SceneA");
    // Thirty idle frames show that waiting alone connects nothing; the launch phase has already
    // run.
    loop.RunFrames(30);
    EXPECT_EQ(InfoLines(), Lines{"DoLaunch"}) << "scene A waits for a key";

    Input::Press(32);
    ASSERT_TRUE(loop.RunUntil([] { return Starter::Instance()->IsReady(); }, 10));

    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "SceneB");
    // The name appears once: launch completed in scene A, so scene B hears only the initialise
    // status.
    EXPECT_EQ(InfoLines(), (Lines{"DoLaunch", "Connect -> SceneB", "DoConnect Single-> SceneB",
                                  "DoInitialize", "テストユーザー"}));
    EXPECT_TRUE(log->Messages(LogType::Error).empty());
}

TEST_F(SampleTest, SceneBLoadedFirstRunsLaunchThenInitialiseWithoutAContext)
{
    SceneManager::LoadSceneAsync("SceneB");
    ASSERT_TRUE(loop.RunUntil([] { return Starter::Instance()->IsReady(); }, 10));

    // The initialise stream carries the launch phase's status too; scene B greets once for each.
    EXPECT_EQ(InfoLines(), (Lines{"DoLaunch", "", "DoInitialize", ""}));
}
