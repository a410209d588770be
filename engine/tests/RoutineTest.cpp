/*
 * Checks the coroutine type Routine: when its steps run, how routines wait for each other, and
 * what happens when one is stopped, moved, destroyed or ends with an exception. Start runs a
 * routine up to its first wait; after that, frames of the loop poll the registered waits and
 * resume those that are due, and the waiter count shows whether a stopped routine left one behind.
 * The coroutine lambdas take what they use as parameters, since these are copied into the
 * coroutine's frame, whereas captures stay in the lambda object and can vanish before the first
 * resume.
 */
#include "engine/Tasks/Routine.h"
#include "engine/Tasks/RunningTask.h"
#include "engine/Tasks/Waits.h"

#include "support/LoopFixture.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
class RoutineTest : public LoopFixture
{
};

// Records one step per resume and waits a frame after each. Steps(trace, 2) gives step0 on Start,
// step1 in the first frame and end in the second. The trace is held by pointer and must outlive
// the routine.
Routine Steps(std::vector<std::string>* trace, int count)
{
    for (int i = 0; i < count; ++i)
    {
        trace->push_back("step" + std::to_string(i));
        co_await NextFrame();
    }
    trace->push_back("end");
}

// Starts routines that each wait for the next frame once and then count themselves.
std::vector<Routine> StartCountingRoutines(int count, int* resumed)
{
    std::vector<Routine> routines;
    for (int i = 0; i < count; ++i)
    {
        routines.push_back(
            [](int* resumed) -> Routine
            {
                co_await NextFrame();
                ++*resumed;
            }(resumed));
        // Started inside the vector, whose later growth moves it: a running routine has to survive
        // a change of its handle's address.
        routines.back().Start();
    }
    return routines;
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
    // Start runs straight through the nested Steps to its first wait, without a frame.
    EXPECT_EQ(trace, (std::vector<std::string>{"start", "step0"}));
    loop.RunFrame();
    EXPECT_EQ(trace.back(), "step1");
    loop.RunFrame();
    EXPECT_EQ(trace.back(), "end");
    // Enough frames for the 0.1 second delay; the flag is still false, so the routine then stays
    // at WaitUntil.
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
    // The block's end destroyed the outer routine and with it the Steps it was awaiting, whose
    // wait must leave the loop too.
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
        // Destroys the handle of the routine that is running. The coroutine frame has to last
        // until the next suspension, because the following line still uses it; the wait after that
        // is where the routine ends.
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
    // Nobody awaits this routine, so its exception goes to the log instead of to an awaiter.
    EXPECT_EQ(log->Messages(LogType::Exception), std::vector<std::string>{"routine failed"});
}

TEST_F(RoutineTest, TenThousandRoutinesResumeInOneFrame)
{
    int resumed = 0;
    const auto routines = StartCountingRoutines(10000, &resumed);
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
    // The second Start must do nothing: resuming here would record step1 before any frame has run.
    moved.Start();
    EXPECT_EQ(trace, std::vector<std::string>{"step0"});
}

namespace
{
// Waits for the routine and records what it saw: "resumed", or the awaited routine's error.
Routine AwaitAndRecord(Routine* awaited, std::vector<std::string>* trace, std::string name)
{
    try
    {
        // An exception that ended the awaited routine is rethrown here; one that was stopped
        // simply counts as finished.
        co_await *awaited;
        trace->push_back(name + " resumed");
    }
    catch (const std::exception& error)
    {
        trace->push_back(name + " caught " + error.what());
    }
}

// Ends on the same frame as Steps with the same count, so both outcomes can share one test.
Routine FailsAfterFrames(int frames)
{
    for (int i = 0; i < frames; ++i)
    {
        co_await NextFrame();
    }
    throw std::runtime_error("awaited failed");
}
} // namespace

TEST_F(RoutineTest, AnAwaiterDestroyedWhileWaitingOnARunningRoutineIsNeverResumed)
{
    std::vector<std::string> trace;
    auto awaited = Steps(&trace, 3);
    awaited.Start();
    auto awaiter = std::make_unique<Routine>(AwaitAndRecord(&awaited, &trace, "awaiter"));
    awaiter->Start();
    loop.RunFrame();
    // The awaited routine must forget this awaiter, or its end two frames later would resume a
    // destroyed coroutine.
    awaiter.reset();
    loop.RunFrames(5);
    EXPECT_TRUE(awaited.IsDone());
    EXPECT_EQ(trace, (std::vector<std::string>{"step0", "step1", "step2", "end"}));
}

TEST_F(RoutineTest, EveryAwaiterOfOneRoutineIsResumedInTurnWithItsOutcome)
{
    struct Case
    {
        const char* name;
        bool fails;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"ends", false, {"first resumed", "second resumed"}},
        {"fails", true, {"first caught awaited failed", "second caught awaited failed"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::string> trace;
        std::vector<std::string> steps;
        auto awaited = c.fails ? FailsAfterFrames(2) : Steps(&steps, 2);
        awaited.Start();
        auto first = AwaitAndRecord(&awaited, &trace, "first");
        auto second = AwaitAndRecord(&awaited, &trace, "second");
        first.Start();
        second.Start();
        // Both kinds end in the second frame; the awaiters resume in the order they began waiting.
        loop.RunFrames(3);
        EXPECT_EQ(trace, c.expected);
        EXPECT_TRUE(first.IsDone());
        EXPECT_TRUE(second.IsDone());
    }
    // The exception reached awaiters, so it is not logged as well.
    EXPECT_TRUE(log->Messages(LogType::Exception).empty());
}

TEST_F(RoutineTest, StoppingAnAwaitedRoutineCompletesItsAwaiters)
{
    std::vector<std::string> trace;
    std::vector<std::string> steps;
    auto awaited = std::make_unique<Routine>(Steps(&steps, 100));
    awaited->Start();
    auto awaiter = AwaitAndRecord(awaited.get(), &trace, "awaiter");
    awaiter.Start();
    loop.RunFrames(2);
    // Resumes the awaiter within the reset itself: no frame runs between this and the check.
    awaited.reset();
    EXPECT_EQ(trace, std::vector<std::string>{"awaiter resumed"});
    EXPECT_TRUE(awaiter.IsDone());
    EXPECT_EQ(loop.Waiters().Count(), 0u);
}

TEST_F(RoutineTest, WaitsEndInRegistrationOrderAndOnesEndedDuringAPollAreNeverResumed)
{
    std::vector<std::string> trace;
    bool flag = false;
    auto waitFlag = [](bool* flag, std::vector<std::string>* trace, std::string name) -> Routine
    {
        co_await WaitUntil([flag] { return *flag; });
        trace->push_back(name);
    };
    auto first = waitFlag(&flag, &trace, "first");
    auto everyFrame = Steps(&trace, 100);
    auto last = waitFlag(&flag, &trace, "last");
    first.Start();
    everyFrame.Start();
    last.Start();
    loop.RunFrame();
    flag = true;
    loop.RunFrame();
    // In the second frame "step2" comes after "last", although everyFrame was started earlier: its
    // wait was renewed during the first frame and so stands behind the two flag waits, which kept
    // their places.
    EXPECT_EQ(trace, (std::vector<std::string>{"step0", "step1", "first", "last", "step2"}));

    // One resumed routine ends two others waiting: one already polled, one not yet.
    trace.clear();
    flag = false;
    auto before = waitFlag(&flag, &trace, "before");
    std::unique_ptr<Routine> after;
    auto ender = [](Routine* before, std::unique_ptr<Routine>* after) -> Routine
    {
        co_await NextFrame();
        before->Stop();
        after->reset();
    }(&before, &after);
    after = std::make_unique<Routine>(waitFlag(&flag, &trace, "after"));
    // The order of these starts sets the polling order, which puts ender between the routine
    // already polled and the one still to come.
    before.Start();
    ender.Start();
    after->Start();
    everyFrame.Stop();
    loop.RunFrame();
    // Any wait that outlived its routine would now be due and show up in the trace.
    flag = true;
    loop.RunFrames(2);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(loop.Waiters().Count(), 0u);
}

TEST_F(RoutineTest, ANextFrameWaitBegunDuringAFrameEndsOnTheNextOneAlsoWhenHolesAreClosedMeanwhile)
{
    std::vector<std::string> trace;
    auto named = [](std::vector<std::string>* trace, std::string name) -> Routine
    {
        co_await NextFrame();
        trace->push_back(name);
    };
    // Forty waits begun before the frame; its Update hook stops all but the last, which
    // closes their holes before the poll, then begins another, due only on the next frame.
    std::vector<std::optional<Routine>> before;
    for (int i = 0; i < 40; ++i)
    {
        before.emplace_back(named(&trace, "before" + std::to_string(i)));
        before.back()->Start();
    }
    std::optional<Routine> fromUpdate;
    std::optional<Routine> fromLateUpdate;
    int frame = 0;
    auto update = loop.AddHook(FramePhase::Update,
                               [&]
                               {
                                   // Counts every frame but acts only in the first; the LateUpdate
                                   // hook reads the same counter.
                                   if (++frame != 1)
                                   {
                                       return;
                                   }
                                   for (int i = 0; i < 39; ++i)
                                   {
                                       before[i].reset();
                                   }
                                   // Begun before this frame's poll, so merely being registered in
                                   // time must not be enough: it is due one frame later.
                                   fromUpdate.emplace(named(&trace, "update"));
                                   fromUpdate->Start();
                               });
    auto lateUpdate = loop.AddHook(FramePhase::LateUpdate,
                                   [&]
                                   {
                                       if (frame == 1)
                                       {
                                           fromLateUpdate.emplace(named(&trace, "late update"));
                                           fromLateUpdate->Start();
                                       }
                                   });
    // A wait resumed in a poll stops another one further on in the same poll.
    std::optional<Routine> victim;
    // Its second wait begins in the first frame's poll, ahead of the victim's, which starts after
    // that frame. In the second frame ender is therefore resumed first, and the victim's wait,
    // though due, must be skipped.
    auto ender = [](std::optional<Routine>* victim) -> Routine
    {
        co_await NextFrame();
        co_await NextFrame();
        victim->reset();
    }(&victim);
    ender.Start();
    loop.RunFrame();
    EXPECT_EQ(trace, (std::vector<std::string>{"before39"}));
    victim.emplace(named(&trace, "victim"));
    victim->Start();
    loop.RunFrame();
    EXPECT_EQ(trace, (std::vector<std::string>{"before39", "update", "late update"}));
    loop.RunFrame();
    // A third frame shows that the victim's wait was dropped and not merely delayed.
    EXPECT_EQ(trace, (std::vector<std::string>{"before39", "update", "late update"}));
    EXPECT_EQ(loop.Waiters().Count(), 0u);
}

TEST_F(RoutineTest, ARoutineStoppedFromInsideItsStepResumesItsAwaitersOnlyAfterTheStepSuspended)
{
    // The awaiter frees what the stopped step still uses after the reset.
    auto context = std::make_unique<std::string>("context");
    std::optional<Routine> owner;
    std::vector<std::string> trace;
    owner = [](std::optional<Routine>* owner, std::string* context,
               std::vector<std::string>* trace) -> Routine
    {
        co_await NextFrame();
        // Stops this routine while its step is running. If the awaiter were resumed right here it
        // would free context, and the next line would read freed memory; it has to wait until this
        // step suspends.
        owner->reset();
        trace->push_back("step uses " + *context);
        co_await NextFrame();
        trace->push_back("never");
    }(&owner, context.get(), &trace);
    owner->Start();
    auto awaiter = [](Routine* awaited, std::unique_ptr<std::string>* context,
                      std::vector<std::string>* trace) -> Routine
    {
        co_await *awaited;
        context->reset();
        trace->push_back("awaiter resumed");
    }(&*owner, &context, &trace);
    awaiter.Start();
    loop.RunFrames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"step uses context", "awaiter resumed"}));
    EXPECT_TRUE(awaiter.IsDone());
    EXPECT_EQ(loop.Waiters().Count(), 0u);
}

TEST_F(RoutineTest, AFrameRunFromInsideAFrameIsRefusedAndNoWaiterIsLost)
{
    int resumed = 0;
    const auto routines = StartCountingRoutines(8, &resumed);
    std::string refused;
    auto nested = [](FrameLoop* loop, std::string* refused) -> Routine
    {
        co_await NextFrame();
        try
        {
            // Throws instead of polling again in the middle of the poll that resumed this routine.
            loop->RunFrame();
        }
        catch (const std::logic_error& error)
        {
            *refused = error.what();
        }
    }(&loop, &refused);
    nested.Start();
    loop.RunFrame();
    EXPECT_EQ(refused, "FrameLoop: RunFrame was called from inside a frame");
    EXPECT_EQ(resumed, 8);
    EXPECT_EQ(loop.Waiters().Count(), 0u);
    loop.RunFrame();
}

TEST_F(RoutineTest, AWaitConditionMayStopItsOwnRoutineAndOthers)
{
    std::vector<std::string> trace;
    std::optional<Routine> self;
    std::optional<Routine> other;
    bool failing = false;
    auto waitOn = [](std::function<bool()> condition, std::vector<std::string>* trace,
                     std::string name) -> Routine
    {
        try
        {
            co_await WaitUntil(std::move(condition));
            trace->push_back(name + " resumed");
        }
        catch (const std::exception& error)
        {
            trace->push_back(name + " caught " + error.what());
        }
    };
    const struct
    {
        const char* name;
        bool throws;
    } cases[] = {{"answers", false}, {"throws", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        trace.clear();
        failing = c.throws;
        int polls = 0;
        // The condition is owned by the routine it may destroy, and reaches the test's variables
        // through reference captures.
        self = waitOn(
            [&]
            {
                // The first poll answers false so that both routines are waiting when the second
                // one ends them.
                if (++polls < 2)
                {
                    return false;
                }
                // Resetting self destroys this condition: nothing of it is used afterwards.
                other.reset();
                // Read before the reset because the flag is reached through a capture, which is
                // destroyed along with the condition.
                const bool fails = failing;
                self.reset();
                if (fails)
                {
                    // Thrown with its routine already gone, so there is no awaiter left to catch
                    // it and the trace stays empty.
                    throw std::runtime_error("condition failed");
                }
                return true;
            },
            &trace, "self");
        other = waitOn([] { return false; }, &trace, "other");
        self->Start();
        other->Start();
        loop.RunFrames(3);
        EXPECT_TRUE(trace.empty());
        EXPECT_EQ(loop.Waiters().Count(), 0u);
    }
}
