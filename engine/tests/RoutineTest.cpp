#include "engine/Tasks/Routine.h"
#include "engine/Tasks/RunningTask.h"
#include "engine/Tasks/Waits.h"

#include "support/LoopFixture.h"

#include <string>
#include <vector>

using namespace Engine;

namespace
{
class RoutineTest : public LoopFixture
{
};

Routine Steps(std::vector<std::string>* trace, int count)
{
    for (int i = 0; i < count; ++i)
    {
        trace->push_back("step" + std::to_string(i));
        co_await NextFrame();
    }
    trace->push_back("end");
}

Task<int> Later(double seconds)
{
    co_await Delay(seconds);
    co_return 5;
}
} // namespace

TEST_F(RoutineTest, AdvancesOncePerFrameAndAwaitsTasksConditionsAndRoutines)
{
    std::vector<std::string> trace;
    bool flag = false;
    auto routine = [](std::vector<std::string>* trace, bool* flag) -> Routine
    {
        trace->push_back("start");
        co_await Steps(trace, 2);
        int value = co_await Later(0.1);
        trace->push_back("task" + std::to_string(value));
        co_await WaitUntil([flag] { return *flag; });
        trace->push_back("flag");
    }(&trace, &flag);
    routine.Start();
    EXPECT_EQ(trace, (std::vector<std::string>{"start", "step0"}));
    loop.RunFrame();
    EXPECT_EQ(trace.back(), "step1");
    loop.RunFrame();
    EXPECT_EQ(trace.back(), "end");
    loop.RunFrames(10);
    EXPECT_EQ(trace.back(), "task5");
    EXPECT_FALSE(routine.IsDone());
    flag = true;
    loop.RunFrame();
    EXPECT_EQ(trace.back(), "flag");
    EXPECT_TRUE(routine.IsDone());
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsTheRoutineAndItsChildren)
{
    std::vector<std::string> trace;
    {
        auto outer = [](std::vector<std::string>* trace) -> Routine { co_await Steps(trace, 100); }(&trace);
        outer.Start();
        loop.RunFrames(2);
    }
    auto seen = trace.size();
    EXPECT_EQ(loop.Waiters().Count(), 0u);
    loop.RunFrames(5);
    EXPECT_EQ(trace.size(), seen);
}

TEST_F(RoutineTest, StoppingItselfFromInsideAStepEndsAtTheNextWait)
{
    std::vector<std::string> trace;
    auto owner = std::make_unique<Routine>();
    *owner = [](std::unique_ptr<Routine>* owner, std::vector<std::string>* trace) -> Routine
    {
        co_await NextFrame();
        trace->push_back("before");
        owner->reset();
        trace->push_back("after");
        co_await NextFrame();
        trace->push_back("never");
    }(&owner, &trace);
    owner->Start();
    loop.RunFrames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(loop.Waiters().Count(), 0u);
}

TEST_F(RoutineTest, AnEscapingExceptionIsLoggedAndEndsTheRoutine)
{
    auto routine = []() -> Routine
    {
        co_await NextFrame();
        throw std::runtime_error("routine failed");
    }();
    routine.Start();
    loop.RunFrames(2);
    EXPECT_TRUE(routine.IsDone());
    EXPECT_EQ(log->Messages(LogType::Exception), std::vector<std::string>{"routine failed"});
}

TEST_F(RoutineTest, TenThousandRoutinesResumeInOneFrame)
{
    int resumed = 0;
    std::vector<Routine> routines;
    for (int i = 0; i < 10000; ++i)
    {
        routines.push_back(
            [](int* resumed) -> Routine
            {
                co_await NextFrame();
                ++*resumed;
            }(&resumed));
        routines.back().Start();
    }
    loop.RunFrame();
    EXPECT_EQ(resumed, 10000);
}

TEST_F(RoutineTest, AMovedRoutineStaysStartedAndIsNotResumedByAnotherStart)
{
    std::vector<std::string> trace;
    auto first = Steps(&trace, 3);
    first.Start();
    Routine moved = std::move(first);
    EXPECT_TRUE(moved.IsRunning());
    moved.Start();
    EXPECT_EQ(trace, std::vector<std::string>{"step0"});
}
