/*
 * Records the order in which pause and quit notices arrive by letting components and listeners
 * write to one shared trace, then comparing the whole trace.
 */
#include "engine/Core/Application.h"

#include "engine/Scenes/SceneManager.h"

#include "support/SceneFixture.h"
#include "support/TraceComponent.h"

using namespace Engine;
using Trace = std::vector<std::string>;

namespace
{
class ApplicationTest : public SceneFixture
{
};
} // namespace

TEST_F(ApplicationTest, PauseAndQuitReachActiveComponentsThenListenersOnce)
{
    SceneManager::CreateScene("Level");
    auto active = MakeTraced(&trace, "A");
    // Disabled, so no entry of B may appear below.
    MakeTraced(&trace, "B")->SetEnabled(false);
    auto pause = Application::AddPauseListener([this](bool paused)
                                               { trace.push_back(paused ? "paused" : "resumed"); });
    auto quit = Application::AddQuitListener([this] { trace.push_back("quit"); });
    loop.RunFrame();
    trace.clear();

    Application::SetPaused(true);
    // Repeating the current state must add nothing to the trace.
    Application::SetPaused(true);
    EXPECT_TRUE(Application::IsPaused());
    Application::SetPaused(false);
    EXPECT_EQ(trace, (Trace{"A.Pause", "paused", "A.Resume", "resumed"}));

    trace.clear();
    // Quit is requested in both frames but announced once, after the first frame's LateUpdate; the
    // loop itself still runs the second frame.
    active->onUpdate = [] { Application::Quit(); };
    loop.RunFrames(2);
    EXPECT_TRUE(loop.IsQuitRequested());
    EXPECT_EQ(trace, (Trace{"A.Update", "A.LateUpdate", "A.Quit", "quit", "A.Update", "A.LateUpdate"}));
}
