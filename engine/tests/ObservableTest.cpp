/*
 * Checks what a subscriber of an Observable hears, when its stream counts as ended, and where
 * errors go. Recorder turns events into texts such as "10", "error: broken" and "completed", which
 * are compared as one list so that their order counts too. A Subject pushes values through
 * operators by hand, while ManualSource gives out the observers themselves, so that a test can
 * send events even after the end. Errors that no handler takes are looked up in the fixture's log.
 */
#include "engine/Streams/Observable.h"
#include "engine/Streams/Subject.h"

#include "support/LoopFixture.h"
#include "support/Recorder.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
class ObservableTest : public LoopFixture
{
};

// A source that hands its observers to the test and counts how often it was disposed.
struct ManualSource
{
    // Holds one entry per subscription, in the order of subscribing, for all streams made by
    // Stream.
    std::vector<Observer<int>> observers;
    int disposed = 0;

    // The stream and its Disposable keep a pointer to this source, so the source must outlive
    // both.
    Observable<int> Stream()
    {
        return Observable<int>(
            [this](const Observer<int>& observer)
            {
                observers.push_back(observer);
                return Disposable([this] { ++disposed; });
            });
    }
};

std::exception_ptr Failure(const std::string& text)
{
    return std::make_exception_ptr(std::runtime_error(text));
}
} // namespace

TEST_F(ObservableTest, ColdStreamRunsItsSubscribeFunctionForEachSubscriber)
{
    int subscriptions = 0;
    Observable<int> counting(
        [&subscriptions](const Observer<int>& observer)
        {
            ++subscriptions;
            // The value tells the runs apart: the first subscriber hears 10 and the second 20,
            // whereas a shared run would give both the same.
            observer.OnNext(subscriptions * 10);
            observer.OnCompleted();
            return Disposable();
        });
    EXPECT_EQ(subscriptions, 0);
    Recorder<int> first;
    Recorder<int> second;
    counting.Subscribe(first.Observer());
    counting.Subscribe(second.Observer());
    EXPECT_EQ(first.Heard(), (Events{"10", "completed"}));
    EXPECT_EQ(second.Heard(), (Events{"20", "completed"}));
}

TEST_F(ObservableTest, NothingReachesAnObserverAfterItsEndOrItsDisposal)
{
    ManualSource source;
    Recorder<int> completed;
    Recorder<int> failed;
    Recorder<int> disposed;
    source.Stream().Subscribe(completed.Observer());
    source.Stream().Subscribe(failed.Observer());
    auto subscription = source.Stream().Subscribe(disposed.Observer());

    source.observers[0].OnCompleted();
    source.observers[1].OnError(Failure("broken"));
    source.observers[2].OnNext(1);
    subscription.Dispose();
    // The counter is shared by the three streams, so 1 means that the explicit Dispose ran its
    // source's Disposable and the two streams that ended by themselves did not.
    EXPECT_EQ(source.disposed, 1);
    for (const auto& observer : source.observers)
    {
        // Completion, error and disposal all leave the observer stopped, and what is sent to it
        // from here on is dropped without throwing.
        EXPECT_TRUE(observer.IsStopped());
        observer.OnNext(2);
        observer.OnError(Failure("late"));
        observer.OnCompleted();
    }
    EXPECT_EQ(completed.Heard(), (Events{"completed"}));
    EXPECT_EQ(failed.Heard(), (Events{"error: broken"}));
    EXPECT_EQ(disposed.Heard(), (Events{"1"}));
}

TEST_F(ObservableTest, AnErrorEndsTheStreamAtOnErrorAndIsLoggedWhenNobodyHandlesIt)
{
    Recorder<int> recorder;
    Observable<int>::Throw(Failure("no data")).Subscribe(recorder.Observer());
    EXPECT_EQ(recorder.Heard(), (Events{"error: no data"}));
    // An error that has a handler is not logged as well.
    EXPECT_TRUE(log->Entries().empty());

    int values = 0;
    // This subscriber passes a value handler alone, so the error after the first value has nowhere
    // to go and ends up in the log instead of being thrown at the caller.
    Observable<int>::Return(1)
        .Concat(Observable<int>::Throw(Failure("unhandled")))
        .Subscribe([&](int) { ++values; });
    EXPECT_EQ(values, 1);
    EXPECT_EQ(log->Messages(LogType::Exception), std::vector<std::string>{"unhandled"});
}

TEST_F(ObservableTest, WhereAndSelectFilterAndMapValues)
{
    Subject<int> subject;
    Recorder<std::string> recorder;
    subject.Where([](int v) { return v % 2 == 0; })
        .Select([](int v) { return "#" + std::to_string(v); })
        .Subscribe(recorder.Observer());
    for (int v = 1; v <= 4; ++v)
    {
        subject.OnNext(v);
    }
    subject.OnCompleted();
    EXPECT_EQ(recorder.Heard(), (Events{"#2", "#4", "completed"}));
}

TEST_F(ObservableTest, DoRunsItsSideEffectsBeforeTheSubscriberHearsTheEvent)
{
    Subject<int> subject;
    std::vector<std::string> trace;
    // The function without arguments given second to Subscribe is its completion handler; the
    // compiler picks the overload by what the function accepts.
    subject
        .Do([&](int v) { trace.push_back("do " + std::to_string(v)); }, {},
            [&] { trace.push_back("do completed"); })
        .Subscribe([&](int v) { trace.push_back("heard " + std::to_string(v)); },
                   [&] { trace.push_back("heard completed"); });
    subject.OnNext(1);
    subject.OnCompleted();
    EXPECT_EQ(trace, (std::vector<std::string>{"do 1", "heard 1", "do completed", "heard completed"}));
}

TEST_F(ObservableTest, AThrowingOperatorFunctionFailsTheStreamAndIsNotCalledAgain)
{
    using Function = std::function<int(int)>;
    // Fits the same test function to each operator's signature. Where turns the result into a
    // condition, Select passes it on and Do ignores it, so an input of 1 comes out as 1 in all
    // three cases.
    const std::vector<std::pair<std::string, std::function<Observable<int>(Observable<int>, Function)>>>
        cases = {
            {"Where", [](Observable<int> s, Function f) { return s.Where([f](int v) { return f(v) > 0; }); }},
            {"Select", [](Observable<int> s, Function f) { return s.Select(f); }},
            {"Do", [](Observable<int> s, Function f) { return s.Do([f](int v) { f(v); }); }},
        };
    for (const auto& [name, apply] : cases)
    {
        SCOPED_TRACE(name);
        int calls = 0;
        Function failsOnTwo = [&calls](int v)
        {
            ++calls;
            if (v == 2)
            {
                throw std::runtime_error("bad value");
            }
            return v;
        };
        Subject<int> subject;
        Recorder<int> recorder;
        // The value 1 passes, 2 throws and becomes the stream's error, and 3 and the completion
        // come too late. The function must therefore be called twice, not three times.
        apply(subject, failsOnTwo).Subscribe(recorder.Observer());
        for (int v = 1; v <= 3; ++v)
        {
            subject.OnNext(v);
        }
        subject.OnCompleted();
        EXPECT_EQ(recorder.Heard(), (Events{"1", "error: bad value"}));
        EXPECT_EQ(calls, 2);
    }

    Recorder<int> recorder;
    // The function throws while the completion is being passed on, so the subscriber hears an
    // error in place of "completed".
    Observable<int>::Return(1)
        .DoOnCompleted([] { throw std::runtime_error("cleanup failed"); })
        .Subscribe(recorder.Observer());
    EXPECT_EQ(recorder.Heard(), (Events{"1", "error: cleanup failed"}));
}
