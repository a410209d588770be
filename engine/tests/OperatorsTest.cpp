/*
 * Checks First, Concat and Merge for the events they pass on and for when they subscribe to their
 * sources and let go of them. Subjects are sources driven by hand, and HasObservers shows whether
 * an operator still holds on to one. Empty, Return, Throw and BehaviorSubject send events inside
 * Subscribe, so there an operator has to deal with a value or an end before it has received the
 * source's Disposable.
 */
#include "engine/Streams/BehaviorSubject.h"
#include "engine/Streams/Observable.h"
#include "engine/Streams/SequenceEmptyException.h"
#include "engine/Streams/Subject.h"

#include "support/LoopFixture.h"
#include "support/Recorder.h"

#include <stdexcept>
#include <string>

using namespace Engine;

namespace
{
class OperatorsTest : public LoopFixture
{
};

std::exception_ptr Failure(const std::string& text)
{
    return std::make_exception_ptr(std::runtime_error(text));
}
} // namespace

TEST_F(OperatorsTest, FirstTakesOneValueThenCompletesAndLetsGoOfTheSource)
{
    Subject<int> subject;
    Recorder<int> recorder;
    subject.First().Subscribe(recorder.Observer());
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(recorder.Heard(), (Events{"1", "completed"}));
    // The source itself has not ended, so First has to drop its subscription when it completes.
    EXPECT_FALSE(subject.HasObservers());

    // The value arrives inside Subscribe, before the source's subscription exists.
    BehaviorSubject<int> held(7);
    Recorder<int> immediate;
    held.First().Subscribe(immediate.Observer());
    EXPECT_EQ(immediate.Heard(), (Events{"7", "completed"}));
    // When First finishes here it has no subscription to dispose yet, so the one that Subscribe
    // returns afterwards must be released as well.
    EXPECT_FALSE(held.HasObservers());
}

TEST_F(OperatorsTest, FirstOfAStreamThatCompletesEmptyFailsWithSequenceEmpty)
{
    bool empty = false;
    // An exception_ptr can be inspected only by rethrowing it. The handler catches the exact type,
    // so the flag stays false if a value or a plain completion arrives instead.
    Observable<int>::Empty().First().Subscribe([](int) {},
                                               [&](std::exception_ptr error)
                                               {
                                                   try
                                                   {
                                                       std::rethrow_exception(error);
                                                   }
                                                   catch (const SequenceEmptyException& e)
                                                   {
                                                       empty = std::string(e.what()) ==
                                                               "Sequence contains no elements.";
                                                   }
                                               });
    EXPECT_TRUE(empty);

    Recorder<int> failed;
    Observable<int>::Throw(Failure("source failed")).First().Subscribe(failed.Observer());
    // The source's own error is passed on unchanged and is not replaced by the one for an empty
    // stream.
    EXPECT_EQ(failed.Heard(), (Events{"error: source failed"}));
}

TEST_F(OperatorsTest, ConcatSubscribesToTheNextStreamOnlyAfterThePreviousCompletes)
{
    Subject<int> first;
    Subject<int> second;
    Recorder<int> recorder;
    auto subscription = first.Concat(second).Subscribe(recorder.Observer());
    EXPECT_FALSE(second.HasObservers());
    first.OnNext(1);
    // Nobody listens to the second subject yet, so 99 is lost, not stored until its turn comes.
    second.OnNext(99);
    first.OnCompleted();
    EXPECT_TRUE(second.HasObservers());
    second.OnNext(2);
    EXPECT_EQ(recorder.Heard(), (Events{"1", "2"}));
    // By now the first stream is over, so disposing the joined subscription must reach the second
    // one, which was subscribed later.
    subscription.Dispose();
    EXPECT_FALSE(second.HasObservers());

    // Streams that end inside Subscribe, chained.
    Recorder<int> chained;
    // Empty ends at once and Return(3) takes over; its end starts Return(4). The ends in between
    // are not passed on, so "completed" is heard once, after the 4.
    Observable<int>::Empty()
        .Concat(Observable<int>::Return(3))
        .Concat(Observable<int>::Return(4))
        .Subscribe(chained.Observer());
    EXPECT_EQ(chained.Heard(), (Events{"3", "4", "completed"}));
}

TEST_F(OperatorsTest, ConcatNeverStartsTheNextStreamWhenThePreviousFails)
{
    Subject<int> first;
    // Counted inside the subscribe function, so a wrong start would show even if none of its
    // events were passed on.
    int nextSubscriptions = 0;
    Observable<int> next(
        [&](const Observer<int>& observer)
        {
            ++nextSubscriptions;
            observer.OnCompleted();
            return Disposable();
        });
    Recorder<int> recorder;
    first.Concat(next).Subscribe(recorder.Observer());
    first.OnError(Failure("first failed"));
    EXPECT_EQ(recorder.Heard(), (Events{"error: first failed"}));
    EXPECT_EQ(nextSubscriptions, 0);
}

TEST_F(OperatorsTest, MergePassesValuesAsTheyComeAndCompletesWhenBothHave)
{
    Subject<int> left;
    Subject<int> right;
    Recorder<int> recorder;
    left.Merge(right).Subscribe(recorder.Observer());
    left.OnNext(1);
    right.OnNext(2);
    // One side ending is not reported, and the other side's 3 still gets through.
    left.OnCompleted();
    right.OnNext(3);
    EXPECT_EQ(recorder.Heard(), (Events{"1", "2", "3"}));
    right.OnCompleted();
    EXPECT_EQ(recorder.Heard().back(), "completed");
}

TEST_F(OperatorsTest, MergeFailsOnTheFirstErrorAndDisposesTheOtherStream)
{
    Subject<int> left;
    Subject<int> right;
    Recorder<int> recorder;
    left.Merge(right).Subscribe(recorder.Observer());
    right.OnError(Failure("right failed"));
    // The error came from the right, so it is Merge that has to release the left stream, which has
    // not ended.
    EXPECT_FALSE(left.HasObservers());
    left.OnNext(1);
    EXPECT_EQ(recorder.Heard(), (Events{"error: right failed"}));

    // A stream that fails inside Subscribe keeps the other from being subscribed at all.
    Subject<int> never;
    // The failing stream comes first and is subscribed first, so Merge is already over when the
    // turn of the other would come.
    Observable<int>::Throw(Failure("at once")).Merge(never).Subscribe(Recorder<int>().Observer());
    EXPECT_FALSE(never.HasObservers());
}
