/*
 * Checks that a press makes AnyKeyDown true for one frame, the one that starts after the press,
 * and that holding the control does not repeat it. DownPerFrame reads the state from an Update
 * hook, because a press made between frames is not visible until the next frame runs.
 */
#include "engine/Core/Input.h"

#include "engine/Core/FrameLoop.h"

#include "support/LoopFixture.h"

#include <vector>

using namespace Engine;

namespace
{
class InputTest : public LoopFixture
{
protected:
    // Whether AnyKeyDown held in the Update phase of each of the next frames.
    std::vector<bool> DownPerFrame(int frames)
    {
        std::vector<bool> seen;
        auto hook = loop.AddHook(FramePhase::Update, [&] { seen.push_back(Input::AnyKeyDown()); });
        loop.RunFrames(frames);
        // The hook writes to the local vector by reference, so it must be gone before this
        // function returns.
        hook.Dispose();
        return seen;
    }
};
} // namespace

TEST_F(InputTest, APressCountsInTheNextFrameOnly)
{
    Input::Press(1);
    EXPECT_FALSE(Input::AnyKeyDown());
    EXPECT_EQ(DownPerFrame(2), (std::vector<bool>{true, false}));
}

TEST_F(InputTest, AHeldControlDoesNotGoDownAgainUntilReleased)
{
    Input::Press(1);
    loop.RunFrame();
    Input::Press(1);
    EXPECT_EQ(DownPerFrame(1), (std::vector<bool>{false}));

    Input::Release(1);
    Input::Press(1);
    // A release and a new press between two frames still count as going down. Together with
    // control 2 they give one true frame, not two.
    Input::Press(2);
    EXPECT_EQ(DownPerFrame(2), (std::vector<bool>{true, false}));
}

TEST_F(InputTest, APressMadeDuringAFrameCountsInTheFrameAfter)
{
    auto hook = loop.AddHook(FramePhase::Update, [] { Input::Press(7); });
    loop.RunFrame();
    hook.Dispose();
    EXPECT_FALSE(Input::AnyKeyDown());
    EXPECT_EQ(DownPerFrame(1), (std::vector<bool>{true}));
}
