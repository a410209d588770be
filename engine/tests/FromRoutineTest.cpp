/*
 * Tests streams made from a coroutine by FromRoutine, from the first step run inside Subscribe to
 * completion, failure or disposal. The Count routine writes each step into a Probe, and a guard in
 * its frame reports when that frame is destroyed. Comparing the probe with what the subscriber
 * heard shows where the routine stopped. The loop's waiter and detached counts show that no
 * routine is left behind.
 */
#include "engine/Streams/Observable.h"
#include "engine/Tasks/Waits.h"

#include "support/LoopFixture.h"
#include "support/Recorder.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
class FromRoutineTest : public LoopFixture
{
};

// Sets a flag when the routine frame that holds it is destroyed.
struct FrameGuard
{
    bool* destroyed;
    ~FrameGuard() { *destroyed = true; }
};

// Lives outside the routine, which holds only a pointer to it, so it can still be read after the
// routine frame is gone. It must outlive the routine.
struct Probe
{
    std::vector<std::string> steps;
    bool destroyed = false;
    bool cancelled = false;
};

// Emits 1, 2, 3 one frame apart, then completes; reports each step to the probe.
Routine Count(Observer<int> observer, CancellationToken token, Probe* probe)
{
    // As a local of the coroutine, the guard is destroyed both when the routine runs to its end
    // and when it is dropped while suspended at a wait.
    FrameGuard guard{&probe->destroyed};
    auto registration = token.Register([probe] { probe->cancelled = true; });
    for (int v = 1; v <= 3; ++v)
    {
        probe->steps.push_back("emit " + std::to_string(v));
        observer.OnNext(v);
        // Reached only if the subscriber returned normally from OnNext. A missing "after" entry
        // therefore means that it threw.
        probe->steps.push_back("after " + std::to_string(v));
        co_await NextFrame();
    }
    observer.OnCompleted();
    probe->steps.push_back("end");
}

// The lambda is not a coroutine itself. It only passes its capture on as a parameter, which Count
// keeps in its frame.
Observable<int> Counting(Probe* probe)
{
    return Observable<int>::FromRoutine([probe](Observer<int> observer, CancellationToken token)
                                        { return Count(observer, token, probe); });
}
} // namespace

TEST_F(FromRoutineTest, EachSubscriptionRunsItsOwnRoutineFromSubscribeOnward)
{
    Probe probe;
    auto stream = Counting(&probe);
    loop.RunFrames(2);
    // Two frames without a subscriber leave no steps: creating the stream does not start the
    // routine.
    EXPECT_TRUE(probe.steps.empty());
    Recorder<int> first;
    stream.Subscribe(first.Observer());
    EXPECT_EQ(first.Heard(), (Events{"1"}));
    loop.RunFrame();
    Recorder<int> second;
    stream.Subscribe(second.Observer());
    loop.RunFrames(5);
    EXPECT_EQ(first.Heard(), (Events{"1", "2", "3", "completed"}));
    // The second subscriber joins a frame later and still hears 1 first, because it has its own
    // run and not a share of the first.
    EXPECT_EQ(second.Heard(), (Events{"1", "2", "3", "completed"}));
    EXPECT_EQ(loop.DetachedCount(), 0u);
    // Reaching the end normally does not count as cancellation.
    EXPECT_FALSE(probe.cancelled);
}

TEST_F(FromRoutineTest, AnExceptionEscapingAStepFailsTheStream)
{
    auto failing = Observable<int>::FromRoutine(
        [](Observer<int> observer) -> Routine
        {
            observer.OnNext(1);
            co_await NextFrame();
            throw std::runtime_error("step failed");
        });
    Recorder<int> recorder;
    failing.Subscribe(recorder.Observer());
    loop.RunFrames(2);
    EXPECT_EQ(recorder.Heard(), (Events{"1", "error: step failed"}));

    // A subscriber's exception thrown into the step fails the routine's stream the same way.
    Probe probe;
    std::string error;
    // The exception leaves OnNext inside Count, so the step breaks off after "emit 2" and the
    // error comes back to the second callback of this same subscriber.
    Counting(&probe).Subscribe(
        [](int v)
        {
            if (v == 2)
            {
                throw std::runtime_error("subscriber failed");
            }
        },
        [&error](std::exception_ptr e) { error = DescribeException(e); });
    loop.RunFrames(3);
    EXPECT_EQ(error, "subscriber failed");
    EXPECT_EQ(probe.steps.back(), "emit 2");
    EXPECT_TRUE(probe.destroyed);

    Recorder<int> factoryFailed;
    // Without a co_ keyword this lambda is an ordinary function, so it throws when called, before
    // any Routine exists. That failure must reach the observer too.
    Observable<int>::FromRoutine([](Observer<int>) -> Routine { throw std::runtime_error("no routine"); })
        .Subscribe(factoryFailed.Observer());
    EXPECT_EQ(factoryFailed.Heard(), (Events{"error: no routine"}));
    // All three errors had an observer to receive them, so none went to the log.
    EXPECT_TRUE(log->Entries().empty());
}

TEST_F(FromRoutineTest, DisposingCancelsTheTokenAndStopsTheRoutine)
{
    Probe probe;
    Recorder<int> recorder;
    auto subscription = Counting(&probe).Subscribe(recorder.Observer());
    loop.RunFrame();
    subscription.Dispose();
    EXPECT_TRUE(probe.cancelled);
    // The routine is suspended at its wait after 2, so Dispose can destroy its frame at once,
    // without another frame of the loop.
    EXPECT_TRUE(probe.destroyed);
    EXPECT_EQ(loop.Waiters().Count(), 0u);
    EXPECT_EQ(loop.DetachedCount(), 0u);
    loop.RunFrames(3);
    EXPECT_EQ(recorder.Heard(), (Events{"1", "2"}));
    EXPECT_EQ(probe.steps.back(), "after 2");
}

TEST_F(FromRoutineTest, DisposingFromInsideTheRoutinesOwnCallbackEndsItAtItsNextWait)
{
    Probe probe;
    std::vector<int> heard;
    // The value 1 arrives during Subscribe, before the holder is assigned. The callback waits for
    // 2, when the handle is in place.
    auto subscription = std::make_shared<Disposable>();
    *subscription = Counting(&probe).Subscribe(
        [&heard, subscription](int v)
        {
            heard.push_back(v);
            if (v == 2)
            {
                subscription->Dispose();
            }
        });
    loop.RunFrame();
    // The step that emitted 2 runs to its wait, then the routine is gone.
    EXPECT_EQ(probe.steps, (std::vector<std::string>{"emit 1", "after 1", "emit 2", "after 2"}));
    EXPECT_TRUE(probe.cancelled);
    EXPECT_TRUE(probe.destroyed);
    loop.RunFrames(3);
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    EXPECT_EQ(loop.DetachedCount(), 0u);

    // Disposed during the first step, inside Subscribe: First lets go of it at once.
    Probe first;
    Recorder<int> recorder;
    Counting(&first).First().Subscribe(recorder.Observer());
    EXPECT_EQ(recorder.Heard(), (Events{"1", "completed"}));
    EXPECT_TRUE(first.destroyed);
    // OnNext returns normally although the stream has ended, so "after 1" is still recorded; the
    // routine is then destroyed at its wait without any frame being run.
    EXPECT_EQ(first.steps, (std::vector<std::string>{"emit 1", "after 1"}));
}

TEST_F(FromRoutineTest, RoutineThatEndsWithoutCompletingLeavesTheStreamOpen)
{
    auto open = Observable<int>::FromRoutine(
        [](Observer<int> observer) -> Routine
        {
            observer.OnNext(1);
            co_await NextFrame();
        });
    Recorder<int> recorder;
    auto subscription = open.Subscribe(recorder.Observer());
    loop.RunFrames(3);
    // The end of the routine is not taken as the end of the stream: without a call to OnCompleted
    // no "completed" is heard, even though the routine itself is gone.
    EXPECT_EQ(recorder.Heard(), (Events{"1"}));
    EXPECT_EQ(loop.DetachedCount(), 0u);
    subscription.Dispose();
}

// Makes its own loop in an inner scope, because the loop has to be destroyed while the test
// continues.
TEST(FromRoutineWithoutFixture, RoutineStillRunningIsDestroyedWithTheLoop)
{
    Probe probe;
    // Declared outside the scope of the loop, so that it can be disposed when the loop no longer
    // exists. The probe is declared earlier still, since both the routine and the cancel callback
    // write to it.
    Disposable subscription;
    {
        FrameLoop loop;
        subscription = Counting(&probe).Subscribe([](int) {});
        loop.RunFrame();
    }
    EXPECT_TRUE(probe.destroyed);
    subscription.Dispose();
    EXPECT_TRUE(probe.cancelled);
}
