/*
 * Checks that an exception thrown by a score subscriber during a move comes out of
 * StageRunner::Play, and that the field then counts as finished and keeps the error.
 */
#include "puzzle/Simulation/StageRunner.h"

#include "engine/Log/TestLogSink.h"
#include "engine/tests/support/LoopFixture.h"

#include <stdexcept>

using namespace Tessel;

namespace
{
class StageRunnerTest : public LoopFixture
{
};

TEST_F(StageRunnerTest, AFailureInsideAMoveEndsTheStageAndReachesTheCaller)
{
    StageRunner stage(R"({"Stage": [[1, 1], [1, 1], [1, 1]], "Mission": {"Kelvo": 1}})",
                      StageContext::Defaults());
    auto subscription = stage.Field().Score().Score().Subscribe(
        [](int score)
        {
            // Lets a score of 0 pass, so a notification before any points are scored cannot throw
            // outside the move.
            if (score > 0)
            {
                throw std::runtime_error("score display failed");
            }
        });
    try
    {
        stage.Play({{0, 0}, {1, 0}, {2, 0}});
        FAIL() << "the move's failure was swallowed";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "score display failed");
    }
    EXPECT_TRUE(stage.Field().Model().IsFinished());
    EXPECT_TRUE(stage.Field().MoveError());
    subscription.Dispose();
}
} // namespace
