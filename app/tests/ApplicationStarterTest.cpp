/*
 * Drives an ApplicationStarter through its launch and initialise phases and checks which phases
 * run, what subscribers hear and which flags are set. A test fills in the fixture's Script, and
 * RunPhase plays it on the frame loop, writing back run counts and a trace. Recording turns a
 * status stream into strings, so order, repeats and endings can be compared at once. With no
 * frames or pause scripted, a phase runs to its end inside Subscribe, which several tests rely on.
 */
#include "app/ApplicationStarter.h"

#include "engine/Scenes/GameObject.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/Tasks/Waits.h"

#include "engine/tests/support/LoopFixture.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;
using namespace ZQ::SceneLoom;
using Events = std::vector<std::string>;

namespace
{
class Status final : public IApplicationStartBehaviorStatus
{
public:
    explicit Status(float progress) : _progress(progress) {}
    float Progress() const override { return _progress; }

private:
    float _progress;
};

// How one phase of the scripted behaviour goes.
struct PhaseScript
{
    int frames = 0;       // frames it waits before reporting
    int pause = 0;        // frames it waits between its two statuses
    bool fail = false;    // throws instead of reporting
    bool complete = true; // signals completion after its two statuses
    int runs = 0;         // how often its routine started
    bool stopped = false; // its routine's frame went away before the end
};

struct Script
{
    PhaseScript launch;
    PhaseScript initialize;
    Events trace;
};

// ScriptedBehavior takes no constructor argument, so it finds the running test's Script here.
// DoLaunch and DoInitialize dereference the pointer unchecked: a phase may start only while a
// fixture exists.
Script* script = nullptr;

// Sets the flag when the routine's frame goes away before it has finished.
struct StopGuard
{
    bool* stopped;
    bool finished = false;
    ~StopGuard()
    {
        // Destroying a suspended coroutine destroys its locals, which is how a cancelled routine
        // gets here with finished still false.
        if (!finished)
        {
            *stopped = true;
        }
    }
};

// Plays one phase. The phase and trace are references used across suspensions, so the Script must
// outlive the routine; name and observer are by value because the coroutine keeps its own copies.
Routine RunPhase(PhaseScript& phase, std::string name, Events& trace, Observer<StartStatus> observer)
{
    ++phase.runs;
    StopGuard guard{&phase.stopped};
    trace.push_back(name + " start");
    for (int frame = 0; frame < phase.frames; ++frame)
    {
        co_await NextFrame();
    }
    // Set before the scripted throw, since unwinding also runs the guard's destructor and a
    // failure is not a stop.
    guard.finished = true;
    if (phase.fail)
    {
        throw std::runtime_error(name + " failed");
    }
    trace.push_back(name + " reports");
    observer.OnNext(std::make_shared<Status>(0.5f));
    for (int frame = 0; frame < phase.pause; ++frame)
    {
        co_await NextFrame();
    }
    observer.OnNext(std::make_shared<Status>(1.0f));
    // Completion is an explicit signal, separate from the routine's return, so a script can end
    // the routine and leave the stream open.
    if (phase.complete)
    {
        observer.OnCompleted();
    }
}

class ScriptedBehavior final : public IApplicationStartBehavior
{
public:
    Routine DoLaunch(Observer<StartStatus> observer) override
    {
        return RunPhase(script->launch, "launch", script->trace, std::move(observer));
    }
    Routine DoInitialize(Observer<StartStatus> observer) override
    {
        return RunPhase(script->initialize, "initialize", script->trace, std::move(observer));
    }
};

using Starter = ApplicationStarter<ScriptedBehavior>;

// Writes what a subscription hears: "0.5", "completed", "error: <what>".
Observer<StartStatus> Recording(const std::shared_ptr<Events>& events)
{
    return Observer<StartStatus>(
        [events](const StartStatus& status) { events->push_back(fmt::format("{}", status->Progress())); },
        [events](std::exception_ptr error) { events->push_back("error: " + DescribeException(error)); },
        [events] { events->push_back("completed"); });
}

// Asks the starter for initialise when it starts, as the game's scenes do.
class InitializingStarter final : public Component
{
public:
    explicit InitializingStarter(std::shared_ptr<Events> events) : _events(std::move(events)) {}

protected:
    void Start() override { AddTo(Starter::Instance()->Initialize().Subscribe(Recording(_events)), *this); }

private:
    std::shared_ptr<Events> _events;
};

class ApplicationStarterTest : public LoopFixture
{
protected:
    ApplicationStarterTest() { script = &phases; }
    ~ApplicationStarterTest() override { script = nullptr; }
    void TearDown() override
    {
        // Subscriptions go first: that cancels routines still waiting, which refer to phases. The
        // singleton is destroyed next, as each test needs a starter whose phases have not run.
        subscriptions.Dispose();
        starter->Destroy();
    }

    // Subscriptions last until the end of the test.
    std::shared_ptr<Events> Subscribe(const Starter::StatusStream& stream)
    {
        auto events = std::make_shared<Events>();
        subscriptions.Add(stream.Subscribe(Recording(events)));
        return events;
    }
    std::shared_ptr<int> CountReady(const Observable<bool>& ready)
    {
        auto count = std::make_shared<int>(0);
        subscriptions.Add(ready.Subscribe([count](const bool&) { ++*count; }));
        return count;
    }

    CompositeDisposable subscriptions;

    Script phases;
    std::shared_ptr<Starter> starter = Starter::Instance();
    // What one initialise stream gives on a fresh starter: two launch statuses, two initialise
    // statuses and a single completion, because the launch phase's own completion is not passed
    // on.
    const Events bothPhases{"0.5", "1", "0.5", "1", "completed"};
    const Events onePhase{"0.5", "1", "completed"};
};
} // namespace

// Each phase waits two frames, which opens a window where launch is complete but the starter is
// not ready yet; the checks between the two RunUntil calls look at that window.
TEST_F(ApplicationStarterTest, TwoScenesAskingForInitializeInOneFrameShareOneRunOfEachPhase)
{
    phases.launch.frames = 2;
    phases.initialize.frames = 2;
    auto splash = std::make_shared<Events>();
    auto map = std::make_shared<Events>();
    SceneManager::RegisterScene(
        "Splash", [splash](Scene)
        { Engine::GameObject::Create("Starter")->AddComponent<InitializingStarter>(splash); });
    SceneManager::RegisterScene(
        "Map",
        [map](Scene) { Engine::GameObject::Create("Starter")->AddComponent<InitializingStarter>(map); });
    auto ready = CountReady(starter->OnReady());
    SceneManager::LoadSceneAsync("Splash", LoadSceneMode::Additive);
    SceneManager::LoadSceneAsync("Map", LoadSceneMode::Additive);

    ASSERT_TRUE(loop.RunUntil([&] { return starter->IsCompletedLaunch(); }, 10));
    EXPECT_FALSE(starter->IsReady());
    EXPECT_EQ(*ready, 0);
    ASSERT_TRUE(loop.RunUntil([&] { return starter->IsReady(); }, 10));
    loop.RunFrames(2);

    EXPECT_EQ(*splash, bothPhases);
    EXPECT_EQ(*map, bothPhases);
    EXPECT_EQ(phases.launch.runs, 1);
    EXPECT_EQ(phases.initialize.runs, 1);
    EXPECT_EQ(phases.trace,
              (Events{"launch start", "launch reports", "initialize start", "initialize reports"}));
    EXPECT_EQ(*ready, 1);
    EXPECT_TRUE(starter->IsCompletedInitialize());
}

// Tells a kept stream from a new call: the stream held in launch replays the whole phase after it
// has ended, while a new Launch() then gives just the completion.
TEST_F(ApplicationStarterTest, ALateSubscriberHearsThePhaseAndLaterCallsAnswerWhatIsLeft)
{
    phases.launch.frames = 1;
    auto launch = starter->Launch();
    auto early = Subscribe(launch);
    loop.RunFrames(2);
    ASSERT_TRUE(starter->IsCompletedLaunch());

    EXPECT_EQ(*Subscribe(launch), onePhase);
    EXPECT_EQ(*early, onePhase);
    EXPECT_EQ(*Subscribe(starter->Launch()), Events{"completed"});

    EXPECT_EQ(*Subscribe(starter->Initialize()), onePhase) << "only the initialise phase runs";
    EXPECT_EQ(*Subscribe(starter->Initialize()), Events{"completed"});
    EXPECT_EQ(phases.launch.runs, 1);
    EXPECT_EQ(phases.initialize.runs, 1);
    EXPECT_TRUE(starter->IsReady());
}

TEST_F(ApplicationStarterTest, AFailedLaunchFailsInitializeWithTheSameErrorAndStaysFailed)
{
    phases.launch.frames = 1;
    phases.launch.fail = true;
    std::exception_ptr first;
    std::exception_ptr again;
    starter->Initialize().Subscribe([](const StartStatus&) {},
                                    [&](std::exception_ptr error) { first = error; });
    loop.RunFrames(2);
    starter->Launch().Subscribe([](const StartStatus&) {}, [&](std::exception_ptr error) { again = error; });

    ASSERT_TRUE(first);
    EXPECT_EQ(DescribeException(first), "launch failed");
    // Two exception_ptr values are equal only when they refer to the same exception object, so
    // this shows that the stored error itself is handed on.
    EXPECT_EQ(again, first);
    EXPECT_EQ(*Subscribe(starter->Initialize()), Events{"error: launch failed"});
    EXPECT_FALSE(starter->IsCompletedLaunch());
    EXPECT_EQ(phases.launch.runs, 1);
    EXPECT_EQ(phases.initialize.runs, 0);
}

// A ready stream belongs to one boot: the one taken before ReadyReBootInitialize stays at 1
// through the second run, and the one taken after it counts that run.
TEST_F(ApplicationStarterTest, AfterReadyReBootInitializeOnlyTheInitialisePhaseRunsAgain)
{
    Subscribe(starter->Initialize());
    ASSERT_TRUE(starter->IsReady());
    auto oldReady = CountReady(starter->OnReady());
    EXPECT_EQ(*oldReady, 1);

    starter->ReadyReBootInitialize();
    EXPECT_FALSE(starter->IsReady());
    EXPECT_TRUE(starter->IsCompletedLaunch());
    auto newReady = CountReady(starter->OnReady());
    EXPECT_EQ(*Subscribe(starter->Initialize()), onePhase);

    EXPECT_EQ(*oldReady, 1);
    EXPECT_EQ(*newReady, 1);
    EXPECT_EQ(phases.launch.runs, 1);
    EXPECT_EQ(phases.initialize.runs, 2);
}

// ReBoot clears all three flags without starting launch; the second launch run comes only from the
// Subscribe after ReadyReBootLaunch.
TEST_F(ApplicationStarterTest, ReadyReBootLaunchRunsLaunchAgainAndReBootOnlyClearsTheFlags)
{
    Subscribe(starter->Initialize());
    starter->ReBoot();
    EXPECT_FALSE(starter->IsCompletedLaunch());
    EXPECT_FALSE(starter->IsCompletedInitialize());
    EXPECT_FALSE(starter->IsReady());
    EXPECT_EQ(phases.launch.runs, 1) << "nothing subscribes to the launch stream it asks for";

    starter->ReadyReBootLaunch();
    EXPECT_EQ(*Subscribe(starter->Launch()), onePhase);
    EXPECT_EQ(phases.launch.runs, 2);
    EXPECT_TRUE(starter->IsCompletedLaunch());
}

// Leaving is counted: with two subscribers the first Dispose changes nothing, and the second
// destroys the routine at once, with no frame in between.
TEST_F(ApplicationStarterTest, TheRoutineStopsWhenTheLastSubscriberLeaves)
{
    phases.launch.frames = 5;
    auto launch = starter->Launch();
    auto first = launch.Subscribe([](const StartStatus&) {});
    auto second = launch.Subscribe([](const StartStatus&) {});
    loop.RunFrame();
    first.Dispose();
    loop.RunFrame();
    EXPECT_FALSE(phases.launch.stopped);

    second.Dispose();
    EXPECT_TRUE(phases.launch.stopped);
    loop.RunFrames(6);
    EXPECT_FALSE(starter->IsCompletedLaunch());
    EXPECT_EQ(phases.trace, Events{"launch start"});
}

// With complete false the routine returns after "1" without OnCompleted. Initialise waits for
// launch's completion rather than for its routine's end, so it does not start.
TEST_F(ApplicationStarterTest, ARoutineThatEndsWithoutCompletingLeavesThePhaseOpen)
{
    phases.launch.complete = false;
    auto initialize = Subscribe(starter->Initialize());
    loop.RunFrames(2);

    EXPECT_EQ(*initialize, (Events{"0.5", "1"}));
    EXPECT_FALSE(starter->IsCompletedLaunch());
    EXPECT_EQ(phases.initialize.runs, 0);
}

// The first run gives "0.5" inside Subscribe and is cancelled during its three-frame pause. Had
// its record been kept, the second subscriber would hear "0.5" twice; instead it gets the full
// phase from run 2.
TEST_F(ApplicationStarterTest, APhaseCancelledMidwayStartsAfreshWithoutItsOldStatuses)
{
    phases.launch.pause = 3;
    auto cancelled = starter->Launch().Subscribe([](const StartStatus&) {});
    loop.RunFrame();
    cancelled.Dispose();

    auto again = Subscribe(starter->Launch());
    loop.RunFrames(5);
    EXPECT_EQ(*again, onePhase);
    EXPECT_EQ(phases.launch.runs, 2);
}

// Launch has no waits, so it completes inside Subscribe and the cancel falls within initialise,
// after its "0.5"; the completed launch survives the cancel.
TEST_F(ApplicationStarterTest, AnInitialiseLeftMidwayAfterLaunchRestartsWithoutHearingLaunchAgain)
{
    phases.initialize.pause = 3;
    auto leaving = starter->Initialize().Subscribe([](const StartStatus&) {});
    loop.RunFrame();
    ASSERT_TRUE(starter->IsCompletedLaunch());
    leaving.Dispose();

    auto next = Subscribe(starter->Initialize());
    loop.RunFrames(5);
    EXPECT_EQ(*next, onePhase) << "launch has completed: only the new initialise run is heard";
    EXPECT_EQ(phases.launch.runs, 1);
    EXPECT_EQ(phases.initialize.runs, 2);
    EXPECT_TRUE(starter->IsReady());
}
