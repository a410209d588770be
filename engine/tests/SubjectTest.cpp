/*
 * Pins down what subscribers of the three subject kinds hear, and in what order, when they
 * dispose, subscribe, emit, complete or throw from inside a callback. Values go in through OnNext,
 * and a Recorder or a captured vector keeps what came out. A Recorder notes each event as text:
 * the value, "completed", or "error: " and the message. Delivery is synchronous, so the
 * expectations are checked straight after the calls and no frame of the loop is run.
 */
#include "engine/Streams/BehaviorSubject.h"
#include "engine/Streams/ReplaySubject.h"
#include "engine/Streams/Subject.h"

#include "support/LoopFixture.h"
#include "support/Recorder.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
class SubjectTest : public LoopFixture
{
};

std::exception_ptr Failure(const std::string& text)
{
    return std::make_exception_ptr(std::runtime_error(text));
}
} // namespace

TEST_F(SubjectTest, PassesValuesToEverySubscriberAndGivesLateOnesTheEnd)
{
    Subject<int> completing;
    Subject<int> failing;
    Recorder<int> early;
    Recorder<int> failed;
    completing.Subscribe(early.Observer());
    failing.Subscribe(failed.Observer());
    completing.OnNext(1);
    completing.OnCompleted();
    // An end is final: this 2 is dropped, and so is the OnCompleted that follows the error below,
    // which leaves one end in each record.
    completing.OnNext(2);
    failing.OnError(Failure("lost"));
    failing.OnCompleted();
    EXPECT_EQ(early.Heard(), (Events{"1", "completed"}));
    EXPECT_EQ(failed.Heard(), (Events{"error: lost"}));
    EXPECT_FALSE(completing.HasObservers());

    Recorder<int> lateCompleted;
    Recorder<int> lateFailed;
    completing.Subscribe(lateCompleted.Observer());
    failing.Subscribe(lateFailed.Observer());
    // A plain subject keeps no values for late subscribers, so the 1 is missing here and only the
    // stored end is handed over during Subscribe.
    EXPECT_EQ(lateCompleted.Heard(), (Events{"completed"}));
    EXPECT_EQ(lateFailed.Heard(), (Events{"error: lost"}));
}

TEST_F(SubjectTest, SubscriberDisposingItselfAndAnotherDuringOnNext)
{
    Subject<int> subject;
    std::vector<std::string> trace;
    // The handles are declared ahead of the callbacks that capture them by reference. They are
    // filled in once Subscribe returns, which is early enough because a plain subject emits
    // nothing while subscribing.
    Disposable first;
    Disposable third;
    first = subject.Subscribe(
        [&](int v)
        {
            trace.push_back("first " + std::to_string(v));
            // The first subscriber leaves while its own callback is still running and also removes
            // the third before its turn. The emission of 1 must then skip the third, yet still
            // reach the second exactly once.
            first.Dispose();
            third.Dispose();
        });
    subject.Subscribe([&](int v) { trace.push_back("second " + std::to_string(v)); });
    third = subject.Subscribe([&](int v) { trace.push_back("third " + std::to_string(v)); });

    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"first 1", "second 1", "second 2"}));
    // The handle returned for the second subscriber was discarded, yet that subscriber is still
    // there: dropping a Disposable does not unsubscribe, only calling Dispose does.
    EXPECT_TRUE(subject.HasObservers());
}

TEST_F(SubjectTest, CompletingFromInsideOnNextEndsEverySubscriber)
{
    Subject<int> subject;
    Recorder<int> second;
    std::vector<std::string> trace;
    subject.Subscribe(
        [&](int v)
        {
            trace.push_back("first " + std::to_string(v));
            subject.OnCompleted();
        });
    subject.Subscribe(second.Observer());
    subject.OnNext(1);
    // The subject has ended by the time OnNext(1) returns, so neither subscriber hears this value.
    subject.OnNext(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"first 1"}));
    // The completion waits for the value that was still on its way to the second subscriber.
    EXPECT_EQ(second.Heard(), (Events{"1", "completed"}));
    EXPECT_FALSE(subject.HasObservers());
}

TEST_F(SubjectTest, SubscriberAddedDuringAnEmissionHearsOnlyLaterValues)
{
    Subject<int> subject;
    Recorder<int> added;
    bool subscribed = false;
    subject.Subscribe(
        [&](int)
        {
            // Without the flag the emission of 2 would subscribe the same recorder a second time.
            if (!subscribed)
            {
                subscribed = true;
                subject.Subscribe(added.Observer());
            }
        });
    // The recorder joins while 1 is being delivered and is left out of that round, so 2 is the
    // first value it hears.
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(added.Heard(), (Events{"2"}));
}

TEST_F(SubjectTest, ThrowingSubscriberPropagatesOutOfOnNextAndTheSubjectStaysUsable)
{
    Subject<int> subject;
    Recorder<int> after;
    subject.Subscribe(
        [](int v)
        {
            if (v == 1)
            {
                throw std::runtime_error("subscriber failed");
            }
        });
    subject.Subscribe(after.Observer());
    // The exception cuts the delivery of 1 short, so the subscriber behind the throwing one misses
    // that value. Hearing 2 afterwards shows that the subject did not stay stuck in the middle of
    // an emission.
    EXPECT_THROW(subject.OnNext(1), std::runtime_error);
    subject.OnNext(2);
    EXPECT_EQ(after.Heard(), (Events{"2"}));
}

TEST_F(SubjectTest, DisposeDropsSubscribersWithoutAnEnd)
{
    Subject<int> subject;
    Recorder<int> recorder;
    subject.Subscribe(recorder.Observer());
    // Disposing in the middle of an emission splits the subscribers by position: the recorder
    // ahead has already heard 1, while the one behind hears nothing at all. No end is sent to
    // either.
    subject.Subscribe([&](int) { subject.Dispose(); });
    Recorder<int> last;
    subject.Subscribe(last.Observer());
    subject.OnNext(1);
    subject.OnNext(2);
    // After Dispose, further values, an end and even a new subscription are ignored quietly
    // instead of throwing.
    subject.OnCompleted();
    Recorder<int> late;
    subject.Subscribe(late.Observer());
    EXPECT_EQ(recorder.Heard(), (Events{"1"}));
    EXPECT_TRUE(last.Heard().empty());
    EXPECT_TRUE(late.Heard().empty());
    EXPECT_FALSE(subject.HasObservers());
}

TEST_F(SubjectTest, BehaviorSubjectHandsItsValueToEachNewSubscriber)
{
    BehaviorSubject<bool> ready(false);
    Recorder<bool> early;
    ready.Subscribe(early.Observer());
    ready.OnNext(true);
    EXPECT_TRUE(ready.Value());
    Recorder<bool> late;
    // The late subscriber starts with the current value, true, and not with the initial false.
    ready.Subscribe(late.Observer());
    ready.OnNext(false);
    EXPECT_EQ(early.Heard(), (Events{"false", "true", "false"}));
    EXPECT_EQ(late.Heard(), (Events{"true", "false"}));

    // A value emitted from inside the new subscriber's first callback reaches it as well.
    std::vector<bool> reentrant;
    ready.Subscribe(
        [&](bool v)
        {
            reentrant.push_back(v);
            // The subject holds false at this point, so the first delivery takes this branch. The
            // nested true does not, which ends the recursion.
            if (!v)
            {
                ready.OnNext(true);
            }
        });
    EXPECT_EQ(reentrant, (std::vector<bool>{false, true}));

    ready.OnCompleted();
    Recorder<bool> afterEnd;
    // After the end a new subscriber gets the end alone, without the last value, although Value()
    // can still be read and stays true.
    ready.Subscribe(afterEnd.Observer());
    EXPECT_EQ(afterEnd.Heard(), (Events{"completed"}));
    EXPECT_TRUE(ready.Value());
}

TEST_F(SubjectTest, ReplaySubjectReplaysItsRecordThenTheEndToLateSubscribers)
{
    // An empty bufferSize means an unlimited record, and expected is what a subscriber hears that
    // arrives after the end.
    struct Case
    {
        std::optional<std::size_t> bufferSize;
        bool fail;
        Events expected;
    };
    // Of the values 1, 2 and 3, a record of two keeps 2 and 3, and a record of zero keeps none.
    // The end does not count towards the size, so it is replayed even then.
    const std::vector<Case> cases = {
        {std::nullopt, false, {"1", "2", "3", "completed"}},
        {2, false, {"2", "3", "completed"}},
        {std::nullopt, true, {"1", "2", "3", "error: gone"}},
        {0, true, {"error: gone"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bufferSize ? std::to_string(*c.bufferSize) : "all");
        auto subject = c.bufferSize ? ReplaySubject<int>(*c.bufferSize) : ReplaySubject<int>();
        Recorder<int> midway;
        subject.OnNext(1);
        subject.OnNext(2);
        subject.Subscribe(midway.Observer());
        subject.OnNext(3);
        c.fail ? subject.OnError(Failure("gone")) : subject.OnCompleted();
        Recorder<int> late;
        subject.Subscribe(late.Observer());
        EXPECT_EQ(late.Heard(), c.expected);
        // Only the end is compared, because the values heard from midway on can differ from the
        // late replay: with a record of zero this subscriber still hears 3 live.
        EXPECT_EQ(midway.Heard().back(), c.expected.back());
    }
}

TEST_F(SubjectTest, ValueEmittedDuringAReplayReachesTheNewSubscriberOnceAndInOrder)
{
    for (std::optional<std::size_t> bufferSize :
         {std::optional<std::size_t>(), std::optional<std::size_t>(2)})
    {
        SCOPED_TRACE(bufferSize ? "last 2" : "all");
        auto subject = bufferSize ? ReplaySubject<int>(*bufferSize) : ReplaySubject<int>();
        Recorder<int> other;
        subject.Subscribe(other.Observer());
        subject.OnNext(1);
        subject.OnNext(2);
        std::vector<int> heard;
        subject.Subscribe(
            [&](int v)
            {
                heard.push_back(v);
                if (v == 1)
                {
                    // Both values are emitted while the replay stands at 1. They must reach the
                    // new subscriber behind whatever is left of the record, and not once live and
                    // again from the record.
                    subject.OnNext(11);
                    subject.OnNext(21);
                }
            });
        // With a record of two, 2 was pushed out before its turn came.
        EXPECT_EQ(heard, bufferSize ? (std::vector<int>{1, 11, 21}) : (std::vector<int>{1, 2, 11, 21}));
        EXPECT_EQ(other.Heard(), (Events{"1", "2", "11", "21"}));
        // Once the replay is over, the subscriber has to receive values live like the others.
        subject.OnNext(3);
        EXPECT_EQ(heard.back(), 3);
    }
}

TEST_F(SubjectTest, AValueGivenFromInsideOnNextReachesEverySubscriberAfterTheCurrentOne)
{
    BehaviorSubject<int> subject(0);
    Recorder<int> first;
    Recorder<int> last;
    subject.Subscribe(first.Observer());
    subject.Subscribe(
        [&](int v)
        {
            if (v == 1)
            {
                // Both calls are made before the last subscriber has heard 1. They have to wait
                // until that delivery is finished, or the last subscriber would hear 2 ahead of 1
                // or lose values to the completion.
                subject.OnNext(2);
                subject.OnCompleted();
            }
        });
    subject.Subscribe(last.Observer());
    subject.OnNext(1);
    EXPECT_EQ(first.Heard(), (Events{"0", "1", "2", "completed"}));
    EXPECT_EQ(last.Heard(), (Events{"0", "1", "2", "completed"}));
    EXPECT_EQ(subject.Value(), 2);
}

TEST_F(SubjectTest, AThrowingEndStillEndsEverySubscriber)
{
    for (bool fail : {false, true})
    {
        SCOPED_TRACE(fail ? "error" : "completion");
        Subject<int> subject;
        // The parameter pack lets one lambda serve as the error handler, which is given the
        // exception, and as the completion handler, which is given nothing.
        auto throwing = [](auto&&...) { throw std::runtime_error("handler failed"); };
        subject.Subscribe(Observer<int>([](int) {}, throwing, throwing));
        Recorder<int> after;
        subject.Subscribe(after.Observer());
        if (fail)
        {
            // Unlike a throw during OnNext, a throw during an end does not cut the delivery short:
            // the exception leaves the call only after the remaining subscribers have been told.
            EXPECT_THROW(subject.OnError(Failure("gone")), std::runtime_error);
        }
        else
        {
            EXPECT_THROW(subject.OnCompleted(), std::runtime_error);
        }
        EXPECT_EQ(after.Heard(), (Events{fail ? "error: gone" : "completed"}));
        EXPECT_FALSE(subject.HasObservers());
    }
}

TEST_F(SubjectTest, ABehaviorSubjectWhoseFirstDeliveryThrowsKeepsNoSubscriber)
{
    BehaviorSubject<int> subject(0);
    int calls = 0;
    // The initial 0 is delivered inside Subscribe, so the exception leaves from there and the
    // caller never gets a handle to dispose. The subject has to drop the subscriber itself, and
    // the count stays at 1 after the next value.
    EXPECT_THROW(subject.Subscribe(
                     [&](int)
                     {
                         ++calls;
                         throw std::runtime_error("first value refused");
                     }),
                 std::runtime_error);
    EXPECT_FALSE(subject.HasObservers());
    subject.OnNext(1);
    EXPECT_EQ(calls, 1);
}
