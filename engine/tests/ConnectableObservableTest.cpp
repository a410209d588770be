/*
 * Tests how several subscribers share one subscription to a source through Share, Publish and
 * ShareReplay. CountedSource is pushed by hand and counts how often it is subscribed to and
 * released, while Phase is a routine that advances with the frame loop and records its starts and
 * cancellation. The tests compare those counters with what the recorders heard, so they see both
 * sides of the sharing. The last test chains two replayed phases with Concat, once with a launch
 * that completes and once with one that fails.
 */
#include "engine/Streams/Observable.h"
#include "engine/Streams/Subject.h"
#include "engine/Tasks/Waits.h"

#include "support/LoopFixture.h"
#include "support/Recorder.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
class ConnectableObservableTest : public LoopFixture
{
};

// Counts subscriptions to a subject and their disposals.
struct CountedSource
{
    Subject<int> subject;
    int subscribed = 0;
    int disposed = 0;

    // The stream captures this, so the CountedSource must outlive the stream and its
    // subscriptions. Counting happens per subscription to the returned stream, not per value,
    // which lets a test tell one shared connection from several.
    Observable<int> Stream()
    {
        return Observable<int>(
            [this](const Observer<int>& observer)
            {
                ++subscribed;
                auto inner = subject.Subscribe(observer);
                return Disposable(
                    [this, inner]
                    {
                        ++disposed;
                        inner.Dispose();
                    });
            });
    }
};

// A phase: emits "<name> 1", "<name> 2" a frame apart, then completes or fails.
struct Phase
{
    std::string name;
    bool fails = false;
    int started = 0;
    bool cancelled = false;

    // Each subscription that reaches this stream starts a new run of the routine, which started
    // counts. The Phase must stay alive and in place while a routine runs, since the routine keeps
    // a pointer to it.
    Observable<std::string> Stream()
    {
        return Observable<std::string>::FromRoutine(
            [this](Observer<std::string> observer, CancellationToken token)
            { return Run(observer, token, this); });
    }

    // A static function with all its state in parameters, because a coroutine copies its
    // parameters into its own frame, whereas the captures of a lambda would live in the lambda
    // object.
    static Routine Run(Observer<std::string> observer, CancellationToken token, Phase* phase)
    {
        ++phase->started;
        auto registration = token.Register([phase] { phase->cancelled = true; });
        observer.OnNext(phase->name + " 1");
        co_await NextFrame();
        observer.OnNext(phase->name + " 2");
        co_await NextFrame();
        if (phase->fails)
        {
            throw std::runtime_error(phase->name + " failed");
        }
        observer.OnCompleted();
    }
};
} // namespace

TEST_F(ConnectableObservableTest, ShareConnectsOnTheFirstSubscriberAndDisconnectsWhenTheLastLeaves)
{
    CountedSource source;
    auto shared = source.Stream().Share();
    Recorder<int> first;
    Recorder<int> second;
    auto a = shared.Subscribe(first.Observer());
    auto b = shared.Subscribe(second.Observer());
    EXPECT_EQ(source.subscribed, 1);
    source.subject.OnNext(1);
    a.Dispose();
    // One of two subscribers is still there, so the shared connection to the source has to stay.
    EXPECT_EQ(source.disposed, 0);
    source.subject.OnNext(2);
    b.Dispose();
    EXPECT_EQ(source.disposed, 1);
    EXPECT_FALSE(source.subject.HasObservers());
    EXPECT_EQ(first.Heard(), (Events{"1"}));
    EXPECT_EQ(second.Heard(), (Events{"1", "2"}));

    // A stream that has disconnected is not finished: the next first subscriber connects again,
    // which raises subscribed to 2.
    auto c = shared.Subscribe([](int) {});
    EXPECT_EQ(source.subscribed, 2);
    c.Dispose();
    EXPECT_EQ(source.disposed, 2);
}

TEST_F(ConnectableObservableTest, PublishSubscribesToTheSourceOnlyWhileConnected)
{
    CountedSource source;
    auto published = source.Stream().Publish();
    Recorder<int> recorder;
    published.Subscribe(recorder.Observer());
    // Nothing is connected yet, so this 1 is lost; subscribing to a published stream does not
    // reach the source.
    source.subject.OnNext(1);
    EXPECT_EQ(source.subscribed, 0);
    auto connection = published.Connect();
    // Connecting while already connected does not subscribe a second time, so the count stays at
    // 1.
    published.Connect();
    EXPECT_EQ(source.subscribed, 1);
    source.subject.OnNext(2);
    connection.Dispose();
    EXPECT_EQ(source.disposed, 1);
    source.subject.OnNext(3);
    // The recorder was never unsubscribed, so after reconnecting it hears 4 without a new
    // Subscribe. The 3 sent in between is lost.
    published.Connect();
    source.subject.OnNext(4);
    EXPECT_EQ(source.subscribed, 2);
    EXPECT_EQ(recorder.Heard(), (Events{"2", "4"}));
}

TEST_F(ConnectableObservableTest, ShareReplayGivesLateSubscribersEveryValueAndTheEndFromOneRoutine)
{
    Phase phase{"launch"};
    auto shared = phase.Stream().ShareReplay();
    EXPECT_EQ(phase.started, 0);
    Recorder<std::string> first;
    auto a = shared.Subscribe(first.Observer());
    loop.RunFrame();
    Recorder<std::string> midway;
    // By now the routine has emitted both values, the first inside Subscribe and the second in the
    // frame just run. This subscriber gets both from the record and then hears the completion
    // live.
    auto b = shared.Subscribe(midway.Observer());
    loop.RunFrames(3);
    Recorder<std::string> late;
    auto c = shared.Subscribe(late.Observer());
    const Events all{"launch 1", "launch 2", "completed"};
    EXPECT_EQ(first.Heard(), all);
    EXPECT_EQ(midway.Heard(), all);
    EXPECT_EQ(late.Heard(), all);
    EXPECT_EQ(phase.started, 1);

    // Everyone leaves; a newcomer still gets the record, and the finished routine does not run again.
    a.Dispose();
    b.Dispose();
    c.Dispose();
    Recorder<std::string> afterAll;
    shared.Subscribe(afterAll.Observer());
    EXPECT_EQ(afterAll.Heard(), all);
    EXPECT_EQ(phase.started, 1);
}

TEST_F(ConnectableObservableTest, ShareReplayCancelsItsRoutineWhenTheLastSubscriberLeaves)
{
    Phase phase{"launch"};
    auto shared = phase.Stream().ShareReplay();
    auto a = shared.Subscribe([](const std::string&) {});
    std::vector<std::string> heard;
    // The callback needs the handle of its own subscription, which is known only after Subscribe
    // returns, hence the shared holder. "launch 1" is replayed during Subscribe, while the holder
    // is still empty; "launch 2" comes a frame later, when it is filled.
    auto b = std::make_shared<Disposable>();
    *b = shared.Subscribe(
        [&heard, b](const std::string& v)
        {
            heard.push_back(v);
            if (v == "launch 2")
            {
                b->Dispose();
            }
        });
    a.Dispose();
    // The subscription in b still holds the routine, so the departure of a must not cancel it.
    EXPECT_FALSE(phase.cancelled);
    loop.RunFrame();
    // The last subscriber left from inside the routine's own emission.
    EXPECT_TRUE(phase.cancelled);
    EXPECT_EQ(heard, (std::vector<std::string>{"launch 1", "launch 2"}));
    EXPECT_EQ(loop.DetachedCount(), 0u);
    EXPECT_EQ(loop.Waiters().Count(), 0u);
}

TEST_F(ConnectableObservableTest, ReplayedPhasesRunInSequenceWithCompletionActionsFirst)
{
    for (bool launchFails : {false, true})
    {
        SCOPED_TRACE(launchFails ? "launch fails" : "launch completes");
        Phase launchPhase{"launch", launchFails};
        Phase initializePhase{"initialize"};
        std::vector<std::string> trace;
        // The action sits before ShareReplay, so it belongs to the single shared run. It is traced
        // before "initialize 1" and is not repeated when onLaunch subscribes later.
        auto launch =
            launchPhase.Stream().DoOnCompleted([&] { trace.push_back("launch done"); }).ShareReplay();
        auto initialize = launch.Concat(initializePhase.Stream())
                              .DoOnCompleted([&] { trace.push_back("initialize done"); })
                              .ShareReplay();
        initialize.Subscribe([&](const std::string& v) { trace.push_back(v); },
                             [&](std::exception_ptr e) { trace.push_back("error " + DescribeException(e)); },
                             [&] { trace.push_back("completed"); });
        loop.RunFrames(2);
        // "launch 1" comes on subscribing, "launch 2" in the first frame and the end in the
        // second. Concat starts the next phase in that same frame, but not after a failure.
        EXPECT_EQ(initializePhase.started, launchFails ? 0 : 1);
        loop.RunFrames(3);
        Recorder<std::string> onLaunch;
        launch.Subscribe(onLaunch.Observer());
        if (launchFails)
        {
            // A failure skips both completion actions and reaches the end of the chain as an
            // error, after the values already emitted.
            EXPECT_EQ(trace, (std::vector<std::string>{"launch 1", "launch 2", "error launch failed"}));
            EXPECT_EQ(onLaunch.Heard(), (Events{"launch 1", "launch 2", "error: launch failed"}));
        }
        else
        {
            EXPECT_EQ(trace, (std::vector<std::string>{"launch 1", "launch 2", "launch done", "initialize 1",
                                                       "initialize 2", "initialize done", "completed"}));
            EXPECT_EQ(onLaunch.Heard(), (Events{"launch 1", "launch 2", "completed"}));
        }
        EXPECT_EQ(launchPhase.started, 1);
    }
}
