/*
 * Checks the bridge between streams and coroutine tasks in both directions: FromTask runs a task
 * for each subscription and emits its outcome, and ToTask awaits a stream and returns its last
 * value. The tests step the frame loop by hand at 60 frames a second, so each delay becomes a
 * frame count. Several end by looking for waiters, detached tasks or observers left behind after a
 * finish, a disposal or a cancellation.
 */
#include "engine/Streams/Observable.h"
#include "engine/Tasks/RunningTask.h"
#include "engine/Streams/SequenceEmptyException.h"
#include "engine/Streams/Subject.h"
#include "engine/Streams/ToTask.h"
#include "engine/Tasks/Waits.h"

#include "support/LoopFixture.h"
#include "support/Recorder.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

using namespace Engine;

namespace
{
class TaskStreamTest : public LoopFixture
{
};

// As a local of a coroutine it is destroyed both when the body finishes and when an unfinished
// frame is destroyed, so the flag reports either.
struct FrameGuard
{
    bool* destroyed;
    ~FrameGuard() { *destroyed = true; }
};

Task<int> Later(double seconds, int value, bool* destroyed)
{
    FrameGuard guard{destroyed};
    co_await Delay(seconds);
    // A negative value selects the failing outcome, after the same delay as a successful one.
    if (value < 0)
    {
        throw std::runtime_error("task failed");
    }
    co_return value;
}
} // namespace

TEST_F(TaskStreamTest, FromTaskStartsATaskPerSubscriptionAndDeliversItsOutcome)
{
    bool destroyed = false;
    int made = 0;
    auto stream = Observable<int>::FromTask(
        [&]
        {
            ++made;
            return Later(0.5, 7, &destroyed);
        });
    EXPECT_EQ(made, 0);
    Recorder<int> recorder;
    stream.Subscribe(recorder.Observer());
    EXPECT_EQ(made, 1);
    // Half a second is 30 frames, so after 29 the task is still waiting and the next frame
    // delivers the value and the completion together.
    loop.RunFrames(29);
    EXPECT_TRUE(recorder.Heard().empty());
    loop.RunFrame();
    EXPECT_EQ(recorder.Heard(), (Events{"7", "completed"}));
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(loop.DetachedCount(), 0u);

    Recorder<int> failed;
    Observable<int>::FromTask([&] { return Later(0.1, -1, &destroyed); }).Subscribe(failed.Observer());
    loop.RunFrames(10);
    EXPECT_EQ(failed.Heard(), (Events{"error: task failed"}));
}

TEST_F(TaskStreamTest, DisposingFromTaskDestroysTheUnfinishedTask)
{
    bool destroyed = false;
    auto subscription =
        Observable<int>::FromTask([&] { return Later(5.0, 1, &destroyed); }).Subscribe([](int) {});
    loop.RunFrames(3);
    EXPECT_FALSE(destroyed);
    // The coroutine is destroyed inside Dispose, with no frame in between, and its pending delay
    // leaves the loop with it.
    subscription.Dispose();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(loop.Waiters().Count(), 0u);
    EXPECT_EQ(loop.DetachedCount(), 0u);
}

TEST_F(TaskStreamTest, SubscriberDisposingInsideFromTasksCallbackHearsNothingMore)
{
    bool destroyed = false;
    auto stream = Observable<int>::FromTask([&] { return Later(0.1, 3, &destroyed); });
    Recorder<int> recorder;
    // The callback needs the handle that Subscribe has yet to return, so both share it through a
    // pointer. The value comes about 6 frames later, when the handle is already in place.
    auto subscription = std::make_shared<Disposable>();
    auto observer = recorder.Observer();
    *subscription = stream.Subscribe(
        [observer, subscription](int v)
        {
            observer.OnNext(v);
            // The completion would follow right behind the value, so disposing here has to hold it
            // back.
            subscription->Dispose();
        },
        [observer] { observer.OnCompleted(); });
    loop.RunFrames(10);
    EXPECT_EQ(recorder.Heard(), (Events{"3"}));
    EXPECT_EQ(loop.DetachedCount(), 0u);

    // A subscriber's exception has no emitter to go back to: it is logged.
    stream.Subscribe([](int) { throw std::runtime_error("subscriber failed"); });
    loop.RunFrames(10);
    EXPECT_EQ(log->Messages(LogType::Exception), std::vector<std::string>{"subscriber failed"});
}

TEST_F(TaskStreamTest, ToTaskCompletesWithTheLastValueOrTheStreamsFailure)
{
    Subject<int> subject;
    auto last = StartTask(ToTask<int>(subject));
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_FALSE(last.IsDone());
    subject.OnCompleted();
    // An end that arrives while the task is waiting finishes it on the next frame, not inside
    // OnCompleted.
    EXPECT_FALSE(last.IsDone());
    loop.RunFrame();
    ASSERT_TRUE(last.IsDone());
    EXPECT_EQ(last.Result(), 2);

    // A stream that ends during Subscribe leaves nothing to wait for, so the task is done without
    // a frame.
    auto immediate = StartTask(ToTask(Observable<int>::Return(5)));
    ASSERT_TRUE(immediate.IsDone());
    EXPECT_EQ(immediate.Result(), 5);

    auto empty = StartTask(ToTask(Observable<int>::Empty()));
    EXPECT_THROW(empty.Result(), SequenceEmptyException);

    auto failed = StartTask(ToTask(Observable<int>::Throw(std::make_exception_ptr(std::runtime_error("x")))));
    EXPECT_THROW(failed.Result(), std::runtime_error);
}

TEST_F(TaskStreamTest, CancellingToTaskThrowsAndDisposesTheSubscription)
{
    Subject<int> subject;
    CancellationTokenSource cancellation;
    auto task = StartTask(ToTask<int>(subject, cancellation.Token()));
    subject.OnNext(1);
    // The 1 already received is not returned as a result: cancellation wins over a last value.
    cancellation.Cancel();
    loop.RunFrame();
    ASSERT_TRUE(task.IsDone());
    EXPECT_THROW(task.Result(), OperationCanceledException);
    EXPECT_FALSE(subject.HasObservers());

    // With a token that is already cancelled the task ends within StartTask and leaves no
    // subscription on the subject.
    auto early = StartTask(ToTask<int>(subject, cancellation.Token()));
    ASSERT_TRUE(early.IsDone());
    EXPECT_THROW(early.Result(), OperationCanceledException);
    EXPECT_FALSE(subject.HasObservers());
}

TEST_F(TaskStreamTest, DestroyingToTaskInsideACallbackOfItsStreamDisposesItsSubscription)
{
    Subject<int> subject;
    int disposed = 0;
    // Wraps the subject so that disposals of the task's subscription can be counted; there must be
    // exactly one.
    Observable<int> counted(
        [&](const Observer<int>& observer)
        {
            auto inner = subject.Subscribe(observer);
            return Disposable(
                [&disposed, inner]
                {
                    ++disposed;
                    inner.Dispose();
                });
        });
    std::optional<RunningTask<int>> task;
    // Subscribed ahead of the task, so it destroys the task just before the task's own observer
    // would have its turn for the same value.
    subject.Subscribe([&task](int) { task.reset(); });
    task.emplace(ToTask(counted));
    subject.OnNext(1);
    EXPECT_FALSE(task.has_value());
    EXPECT_EQ(disposed, 1);
    EXPECT_EQ(loop.Waiters().Count(), 0u);
    // A leftover observer or queued resume would touch the destroyed coroutine during these calls.
    subject.OnNext(2);
    subject.OnCompleted();
    loop.RunFrames(2);
}
