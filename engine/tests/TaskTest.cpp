/*
 * Exercises the coroutine layer on a hand-stepped frame loop: lazy start, waits, cancellation,
 * WhenAll, Spawn, and who may destroy a task while one of its steps is running. StartTask runs a
 * task up to its first unfinished wait, and RunFrame or RunFrames then moves the waits on by 1/60
 * second a frame. Tests about ownership use a Routine that awaits a task through a pointer, so the
 * task stays with the test and can outlive its awaiter or be destroyed under it. Many finish by
 * counting the loop's waiters to show that nothing is left to resume a destroyed frame.
 */
#include "engine/Tasks/Routine.h"
#include "engine/Tasks/RunningTask.h"
#include "engine/Tasks/Spawn.h"
#include "engine/Tasks/Task.h"
#include "engine/Tasks/Waits.h"
#include "engine/Tasks/WhenAll.h"

#include "support/LoopFixture.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
class TaskTest : public LoopFixture
{
};

// The counter is raised in the body, so it shows whether calling the coroutine already ran it.
Task<int> Answer(int* started)
{
    ++*started;
    co_return 42;
}

Task<int> DelayedValue(double seconds, int value, CancellationToken token = {})
{
    co_await Delay(seconds, token);
    co_return value;
}

Task<void> Fails(double seconds)
{
    co_await Delay(seconds);
    throw std::runtime_error("broken");
}

// Sets a flag when its frame is destroyed, to show what a destroyed task releases.
struct Guard
{
    bool* destroyed;
    ~Guard() { *destroyed = true; }
};

// The condition never holds, so this coroutine ends only by being destroyed, which the guard then
// reports.
Task<void> WaitsForever(bool* destroyed)
{
    Guard guard{destroyed};
    co_await WaitUntil([] { return false; });
}
} // namespace

TEST_F(TaskTest, IsLazyAndCompletesWithItsValue)
{
    int started = 0;
    auto task = Answer(&started);
    EXPECT_EQ(started, 0);
    // The body has no wait, so the task is complete before StartTask returns.
    auto running = StartTask(std::move(task));
    EXPECT_EQ(started, 1);
    ASSERT_TRUE(running.IsDone());
    EXPECT_EQ(running.Result(), 42);
}

TEST_F(TaskTest, DelayCountsScaledFrameTimeAndTimeScaleZeroPausesIt)
{
    auto running = StartTask(DelayedValue(1.0, 7));
    // One second is 60 frames, so 59 leave the delay a single frame short. The 600 frames at scale
    // zero add nothing to it, and one more at normal scale finishes it. Unscaled time counts all
    // of the first 659.
    loop.RunFrames(59);
    EXPECT_FALSE(running.IsDone());
    Time::SetTimeScale(0);
    loop.RunFrames(600);
    EXPECT_FALSE(running.IsDone());
    EXPECT_NEAR(Time::UnscaledTime(), 659.0 / 60.0, 1e-3);
    Time::SetTimeScale(1);
    loop.RunFrame();
    ASSERT_TRUE(running.IsDone());
    EXPECT_EQ(running.Result(), 7);
}

TEST_F(TaskTest, ExceptionReachesTheAwaiter)
{
    auto outer = [](bool* caught) -> Task<void>
    {
        try
        {
            // The failure is thrown about 6 frames later, inside the inner task, and has to come
            // out of this co_await.
            co_await Fails(0.1);
        }
        catch (const std::runtime_error& e)
        {
            *caught = std::string(e.what()) == "broken";
        }
    };
    bool caught = false;
    auto running = StartTask(outer(&caught));
    loop.RunFrames(10);
    EXPECT_TRUE(running.IsDone());
    EXPECT_TRUE(caught);
}

TEST_F(TaskTest, DestroyingAnUnfinishedTaskReleasesItsFrameAndWaits)
{
    bool destroyed = false;
    {
        auto running = StartTask(WaitsForever(&destroyed));
        loop.RunFrames(3);
        EXPECT_EQ(loop.Waiters().Count(), 1u);
    }
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(loop.Waiters().Count(), 0u);
    // These frames would resume the destroyed coroutine if its wait were still registered.
    loop.RunFrames(3);
}

TEST_F(TaskTest, CancellationEndsADelayWithCanceledException)
{
    CancellationTokenSource source;
    auto running = StartTask(DelayedValue(10.0, 1, source.Token()));
    loop.RunFrames(5);
    // Only 5 frames of a 10 second delay have passed, so an end on the next frame can come only
    // from the token.
    source.Cancel();
    loop.RunFrame();
    ASSERT_TRUE(running.IsDone());
    EXPECT_THROW(running.Result(), OperationCanceledException);
}

TEST_F(TaskTest, CancelAfterAndLinkedSourcesCountScaledTime)
{
    CancellationTokenSource outer;
    auto linked = CancellationTokenSource::CreateLinkedTokenSource({outer.Token()});
    // The delay watches the linked token while the timer cancels the outer source, so the
    // cancellation has to pass from one to the other. Half a second is 30 frames: 29 are too few,
    // and two more cover the cancellation and the end of the delay.
    outer.CancelAfter(0.5);
    auto running = StartTask(DelayedValue(10.0, 1, linked.Token()));
    loop.RunFrames(29);
    EXPECT_FALSE(linked.IsCancellationRequested());
    loop.RunFrames(2);
    EXPECT_TRUE(outer.IsCancellationRequested());
    EXPECT_TRUE(linked.IsCancellationRequested());
    ASSERT_TRUE(running.IsDone());
    EXPECT_THROW(running.Result(), OperationCanceledException);
}

TEST_F(TaskTest, AlreadyCancelledTokenThrowsWithoutWaiting)
{
    CancellationTokenSource source;
    source.Cancel();
    auto running = StartTask(DelayedValue(10.0, 1, source.Token()));
    ASSERT_TRUE(running.IsDone());
    EXPECT_THROW(running.Result(), OperationCanceledException);
    int calls = 0;
    // Registering on a token that is already cancelled runs the callback at once, so a late
    // listener does not miss the cancellation.
    source.Token().Register([&] { ++calls; });
    EXPECT_EQ(calls, 1);
}

TEST_F(TaskTest, WhenAllKeepsOrderAndRethrowsTheFirstFailureAfterAllFinish)
{
    std::vector<Task<int>> tasks;
    // The tasks finish in the order 3, 2, 1, but the results follow their places in the vector.
    tasks.push_back(DelayedValue(0.5, 1));
    tasks.push_back(DelayedValue(0.1, 2));
    tasks.push_back(FromResult(3));
    auto all = StartTask(WhenAll(std::move(tasks)));
    loop.RunFrames(40);
    ASSERT_TRUE(all.IsDone());
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2, 3}));

    std::vector<Task<void>> failing;
    bool slowFinished = false;
    failing.push_back(Fails(0.1));
    // The lambda is a temporary that is gone before the first frame runs. The flag is passed as a
    // parameter because parameters are kept in the coroutine frame, while a capture would dangle.
    failing.push_back(
        [](bool* finished) -> Task<void>
        {
            co_await Delay(1.0);
            *finished = true;
        }(&slowFinished));
    auto failed = StartTask(WhenAll(std::move(failing)));
    // The first task fails after about 6 frames, but the other needs 60. At 30 the combined task
    // must still be waiting, and only then may it rethrow.
    loop.RunFrames(30);
    EXPECT_FALSE(failed.IsDone());
    loop.RunFrames(40);
    ASSERT_TRUE(failed.IsDone());
    EXPECT_TRUE(slowFinished);
    EXPECT_THROW(failed.Result(), std::runtime_error);
}

TEST_F(TaskTest, SpawnLogsAnEscapingExceptionButNotACancellation)
{
    // Nobody holds or awaits a spawned task, so the loop keeps it and its exception can only be
    // logged.
    Spawn(Fails(0.1));
    CancellationTokenSource source;
    Spawn(DelayedValue(5.0, 0, source.Token()));
    EXPECT_EQ(loop.DetachedCount(), 2u);
    loop.RunFrames(10);
    // Cancellation counts as an ordinary end for a spawned task: it leaves the loop, and the log
    // holds just the failure of the other one.
    source.Cancel();
    loop.RunFrame();
    EXPECT_EQ(loop.DetachedCount(), 0u);
    EXPECT_EQ(log->Messages(LogType::Exception), std::vector<std::string>{"broken"});
}

TEST_F(TaskTest, NextFrameResumesOnTheFollowingFrame)
{
    auto frames = [](std::vector<long>* seen) -> Task<void>
    {
        seen->push_back(Time::FrameCount());
        co_await NextFrame();
        seen->push_back(Time::FrameCount());
        co_await NextFrame();
        seen->push_back(Time::FrameCount());
    };
    std::vector<long> seen;
    // Brings the frame count to 1 before the start. The body then records 1 at once, and 2 and 3
    // on the two frames that follow.
    loop.RunFrame();
    auto running = StartTask(frames(&seen));
    loop.RunFrames(3);
    EXPECT_EQ(seen, (std::vector<long>{1, 2, 3}));
}

// Uses a plain TEST because the loop itself has to be destroyed inside the test body, while the
// task is still waiting.
TEST(TaskWithoutFixture, SpawnedTaskStillWaitingIsDestroyedWithTheLoop)
{
    bool destroyed = false;
    {
        FrameLoop loop;
        Spawn(WaitsForever(&destroyed));
        loop.RunFrames(2);
        EXPECT_FALSE(destroyed);
    }
    EXPECT_TRUE(destroyed);
}

TEST_F(TaskTest, AnAwaiterOfATaskItDoesNotOwnMayGoFirstAndAnotherPicksTheTaskUp)
{
    auto shared = DelayedValue(0.5, 9);
    std::vector<int> seen;
    // Awaiting through a pointer leaves the task with the test, so destroying the routine does not
    // destroy the task.
    auto awaitShared = [](Task<int>* task, std::vector<int>* seen) -> Routine
    { seen->push_back(co_await *task); };
    {
        // The first awaiter is destroyed 5 frames into a delay of 30. That must also release its
        // claim on the task, or the second awaiter would be refused.
        auto first = awaitShared(&shared, &seen);
        first.Start();
        loop.RunFrames(5);
    }
    auto second = awaitShared(&shared, &seen);
    second.Start();
    EXPECT_FALSE(second.IsDone());
    loop.RunFrames(40);
    EXPECT_TRUE(second.IsDone());
    EXPECT_EQ(seen, std::vector<int>{9});
}

TEST_F(TaskTest, ASecondAwaiterIsRefusedAndADestroyedTaskCancelsItsAwaiter)
{
    auto shared = std::make_unique<Task<int>>(DelayedValue(10.0, 1));
    std::vector<std::string> trace;
    auto awaitShared = [](Task<int>* task, std::vector<std::string>* trace, std::string name) -> Routine
    {
        try
        {
            co_await *task;
            trace->push_back(name + " resumed");
        }
        catch (const OperationCanceledException&)
        {
            trace->push_back(name + " cancelled");
        }
        catch (const std::logic_error& error)
        {
            trace->push_back(name + " refused: " + error.what());
        }
    };
    auto first = awaitShared(shared.get(), &trace, "first");
    auto second = awaitShared(shared.get(), &trace, "second");
    first.Start();
    // The refusal is thrown inside this call and leaves the first awaiter's claim untouched.
    second.Start();
    // Destroying the task resumes the first awaiter straight away with a cancellation instead of
    // leaving it suspended for good. No frame is run, so the trace is already complete.
    shared.reset();
    EXPECT_EQ(trace, (std::vector<std::string>{
                         "second refused: Task: the task is already awaited by another coroutine",
                         "first cancelled"}));
    EXPECT_EQ(loop.Waiters().Count(), 0u);
}

TEST_F(TaskTest, ARunningTaskDestroyedFromInsideItsOwnTaskEndsAtTheNextWait)
{
    std::vector<std::string> trace;
    std::unique_ptr<RunningTask<void>> running;
    auto inner = [](std::unique_ptr<RunningTask<void>>* owner, std::vector<std::string>* trace) -> Task<void>
    {
        co_await NextFrame();
        // Destroys the running task, and with it the outer and inner coroutines, while the inner
        // one is still executing. The frames have to survive until the step reaches its next wait,
        // because the following line still reads a parameter kept there.
        owner->reset();
        trace->push_back("after reset");
        co_await NextFrame();
        trace->push_back("never");
    };
    auto outer = [&inner](std::unique_ptr<RunningTask<void>>* owner,
                          std::vector<std::string>* trace) -> Task<void>
    {
        co_await inner(owner, trace);
        trace->push_back("never outer");
    };
    // The coroutine receives the address of a pointer that is still empty. That works because the
    // first step stops at NextFrame, so the reset happens only after the assignment is complete.
    running = std::make_unique<RunningTask<void>>(outer(&running, &trace));
    loop.RunFrames(4);
    EXPECT_EQ(trace, std::vector<std::string>{"after reset"});
    EXPECT_EQ(loop.Waiters().Count(), 0u);
}

TEST_F(TaskTest, CancelRunsEveryCallbackThenRethrowsTheFirstFailure)
{
    CancellationTokenSource source;
    std::vector<std::string> calls;
    source.Token().Register([] { throw std::runtime_error("first failed"); });
    // Created after the throwing callback was registered, so its cancellation shows that a throw
    // does not stop the ones behind it.
    auto linked = CancellationTokenSource::CreateLinkedTokenSource({source.Token()});
    source.Token().Register([&] { calls.push_back("second"); });
    // Cancel can rethrow just one exception, and that is the first, so this later one goes to the
    // log.
    source.Token().Register([] { throw std::runtime_error("third failed"); });
    source.Token().Register([&] { calls.push_back("fourth"); });
    try
    {
        source.Cancel();
        // Reached only if Cancel returns normally, which would otherwise let the test pass without
        // checking the rethrow.
        ADD_FAILURE() << "Cancel did not report the failure";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "first failed");
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "fourth"}));
    EXPECT_TRUE(linked.IsCancellationRequested());
    EXPECT_EQ(log->Messages(LogType::Exception), std::vector<std::string>{"third failed"});
}

TEST_F(TaskTest, ASecondAwaitOfACompletedTaskIsRefused)
{
    auto text = []() -> Task<std::string> { co_return std::string("value"); }();
    std::vector<std::string> trace;
    auto awaitTwice = [](Task<std::string>* task, std::vector<std::string>* trace) -> Routine
    {
        trace->push_back(co_await *task);
        try
        {
            // The first co_await took the string out of the task, so there is no result left and a
            // second await must report that instead of yielding an emptied value.
            trace->push_back("second: " + co_await *task);
        }
        catch (const std::logic_error& error)
        {
            trace->push_back(error.what());
        }
    }(&text, &trace);
    awaitTwice.Start();
    EXPECT_EQ(trace, (std::vector<std::string>{
                         "value", "Task: the task's result was already taken by an earlier co_await"}));
}

TEST_F(TaskTest, ATaskDestroyedFromInsideItsStepCancelsItsAwaiterOnlyAfterTheStepSuspended)
{
    // The awaiter frees what the task's step still uses after the reset.
    auto context = std::make_unique<std::string>("context");
    std::optional<Task<void>> owner;
    std::vector<std::string> trace;
    owner = [](std::optional<Task<void>>* owner, std::string* context,
               std::vector<std::string>* trace) -> Task<void>
    {
        co_await NextFrame();
        // The task destroys itself in the middle of its step. Were the awaiter resumed inside this
        // reset, it would free the context before the next line reads it, so its cancellation has
        // to wait until the step suspends.
        owner->reset();
        trace->push_back("step uses " + *context);
        co_await NextFrame();
        trace->push_back("never");
    }(&owner, context.get(), &trace);
    auto awaiter = [](std::optional<Task<void>>* owner, std::unique_ptr<std::string>* context,
                      std::vector<std::string>* trace) -> Routine
    {
        try
        {
            co_await **owner;
        }
        catch (const OperationCanceledException&)
        {
            trace->push_back("awaiter cancelled");
        }
        // Runs after the cancellation was caught and frees the string that the task's step was
        // using.
        context->reset();
    }(&owner, &context, &trace);
    // The task is lazy, so it first runs when this awaits it, by which time the optional already
    // holds it.
    awaiter.Start();
    loop.RunFrames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"step uses context", "awaiter cancelled"}));
    EXPECT_TRUE(awaiter.IsDone());
    EXPECT_EQ(loop.Waiters().Count(), 0u);
}

TEST_F(TaskTest, CancelSkipsARegistrationThatAnEarlierCallbackDisposed)
{
    // The first callback destroys an object whose destructor disposes its own registration.
    struct Listener
    {
        std::vector<std::string>* calls;
        Disposable registration;
        ~Listener() { registration.Dispose(); }
    };
    CancellationTokenSource source;
    std::vector<std::string> calls;
    // The temporary passed here is destroyed on this line and disposes its own registration, which
    // is why that is left empty and the real one is assigned to the heap object afterwards.
    auto listener = std::make_unique<Listener>(Listener{&calls, {}});
    // Has to be registered ahead of the listener's own callback so that it runs first during
    // Cancel.
    source.Token().Register([&] { listener.reset(); });
    // The callback holds a raw pointer that dangles once the listener is freed. Cancel therefore
    // has to notice a registration disposed during the same run and skip it, while still reaching
    // the last one.
    listener->registration =
        source.Token().Register([&calls, raw = listener.get()] { raw->calls->push_back("freed listener"); });
    source.Token().Register([&] { calls.push_back("last"); });
    source.Cancel();
    EXPECT_EQ(calls, std::vector<std::string>{"last"});
}
