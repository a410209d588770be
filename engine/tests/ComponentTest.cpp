/*
 * Checks the life cycle of components by running the frame loop by hand and comparing the handler
 * calls with an exact expected order. Traced components append entries such as "A.Awake" to one
 * shared trace, so a single vector shows the order across objects as well as within one. Tests
 * often clear it between steps, so that a comparison covers just the frames run since. Callbacks
 * such as onStart and onUpdate let a test spawn, destroy or throw from inside a running handler.
 */
#include "engine/Scenes/Component.h"

#include "engine/Scenes/GameObject.h"
#include "engine/Scenes/Ref.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/Tasks/Waits.h"

#include "support/SceneFixture.h"
#include "support/TraceComponent.h"

#include <algorithm>
#include <stdexcept>

using namespace Engine;
using Trace = std::vector<std::string>;

namespace
{
class ComponentTest : public SceneFixture
{
};

// The dot is part of the suffix so that asking for "Update" keeps "A.Update" but drops
// "A.LateUpdate", which also ends in "Update".
Trace Only(const Trace& trace, const std::string& handler)
{
    Trace matching;
    std::copy_if(trace.begin(), trace.end(), std::back_inserter(matching),
                 [&](const std::string& entry) { return entry.ends_with("." + handler); });
    return matching;
}

// The first increment comes before the first wait, so the count is already 1 when the routine is
// started. The loop has no exit: it ends only when something outside stops the routine, and ticks
// must stay valid until then.
Routine CountFrames(int* ticks)
{
    while (true)
    {
        ++*ticks;
        co_await NextFrame();
    }
}
} // namespace

TEST_F(ComponentTest, AllOfASceneWakesBeforeAnyStartAndStartsRunBeforeTheFirstUpdate)
{
    SceneManager::RegisterScene(
        "Level",
        [this](Scene)
        {
            MakeTraced(&trace, "A");
            GameObject::Create("Off")->SetActive(false);
            // The object of "I" is still active when the component is added; its parent is
            // switched off afterwards, in the same load callback. "I" is missing from the trace
            // below, which shows that waking waits for the whole callback and then looks at the
            // final state.
            MakeTraced(&trace, "I", GameObject::Create("Parent"))->GameObject()->Parent()->SetActive(false);
            MakeTraced(&trace, "B");
        });
    // The hook marks where LateUpdate falls, so the comparison also proves that the scene wakes
    // after that phase of the frame.
    auto late = loop.AddHook(FramePhase::LateUpdate, [this] { trace.push_back("late hook"); });
    SceneManager::LoadSceneAsync("Level");
    EXPECT_TRUE(trace.empty());

    loop.RunFrame();
    EXPECT_EQ(trace, (Trace{"late hook", "A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));

    trace.clear();
    // Without this the second frame would put another "late hook" into the trace.
    late.Dispose();
    loop.RunFrame();
    EXPECT_EQ(trace, (Trace{"A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(ComponentTest, AComponentAddedAtRunTimeWakesInAddComponentAndStartsOnTheNextFrame)
{
    SceneManager::CreateScene("Level");
    auto spawner = MakeTraced(&trace, "S");
    spawner->onStart = [this] { MakeTraced(&trace, "FromStart"); };
    bool spawned = false;
    // The flag limits the spawning to one component; otherwise each later frame would add another
    // and the second comparison would not hold.
    spawner->onUpdate = [&]
    {
        if (!spawned)
        {
            spawned = true;
            MakeTraced(&trace, "FromUpdate");
        }
    };
    EXPECT_EQ(trace, (Trace{"S.Awake", "S.OnEnable"}));

    trace.clear();
    loop.RunFrame();
    // "FromStart" wakes before S.Update, yet has no Update of its own in this frame, because it
    // has not started.
    EXPECT_EQ(trace, (Trace{"S.Start", "FromStart.Awake", "FromStart.OnEnable", "S.Update",
                            "FromUpdate.Awake", "FromUpdate.OnEnable", "S.LateUpdate"}));

    trace.clear();
    loop.RunFrame();
    EXPECT_EQ(trace,
              (Trace{"FromStart.Start", "FromUpdate.Start", "S.Update", "FromStart.Update",
                     "FromUpdate.Update", "S.LateUpdate", "FromStart.LateUpdate", "FromUpdate.LateUpdate"}));
}

TEST_F(ComponentTest, InactiveObjectsAndDisabledComponentsWakeAndRunOnlyOnceActive)
{
    SceneManager::CreateScene("Level");
    auto parent = GameObject::Create("P");
    // The parent is switched off before the child exists, so the child is active itself but not in
    // the hierarchy, and adding its component does not wake it.
    parent->SetActive(false);
    auto child = MakeTraced(&trace, "C", parent);
    EXPECT_TRUE(child->GameObject()->ActiveSelf());
    EXPECT_FALSE(child->GameObject()->ActiveInHierarchy());
    loop.RunFrames(2);
    EXPECT_TRUE(trace.empty());

    parent->SetActive(true);
    EXPECT_EQ(trace, (Trace{"C.Awake", "C.OnEnable"}));
    loop.RunFrame();
    EXPECT_EQ(trace, (Trace{"C.Awake", "C.OnEnable", "C.Start", "C.Update", "C.LateUpdate"}));

    trace.clear();
    parent->SetActive(false);
    loop.RunFrame();
    // Disabling while the parent is inactive adds no second OnDisable, and the disabled component
    // stays silent when the parent returns. The whole stretch therefore leaves one entry.
    child->SetEnabled(false);
    parent->SetActive(true);
    loop.RunFrame();
    EXPECT_EQ(trace, (Trace{"C.OnDisable"}));

    trace.clear();
    child->SetEnabled(true);
    loop.RunFrame();
    // Awake and Start are not repeated: enabling again brings only OnEnable and then the usual
    // updates.
    EXPECT_EQ(trace, (Trace{"C.OnEnable", "C.Update", "C.LateUpdate"}));
}

TEST_F(ComponentTest, DestroyAskedDuringAnUpdateTakesEffectAtTheEndOfTheFrame)
{
    SceneManager::CreateScene("Level");
    auto destroyer = MakeTraced(&trace, "D");
    auto victim = MakeTraced(&trace, "V");
    // The Refs turn false once their target is destroyed, while the plain handle victim still
    // reaches the object, so IsDestroyed can be asked afterwards.
    Ref<TraceComponent> victimRef = victim;
    Ref<GameObject> victimObject = victim->GameObject();
    loop.RunFrame();
    trace.clear();

    bool fired = false;
    destroyer->onUpdate = [&]
    {
        if (!fired)
        {
            fired = true;
            Destroy(victim->GameObject());
        }
    };
    bool readableInLateUpdate = false;
    // Samples the Ref later in the frame in which Destroy was called, to show that the victim
    // remains usable until the frame ends.
    auto late =
        loop.AddHook(FramePhase::LateUpdate, [&] { readableInLateUpdate = static_cast<bool>(victimRef); });
    loop.RunFrame();
    EXPECT_EQ(trace,
              (Trace{"D.Update", "V.Update", "D.LateUpdate", "V.LateUpdate", "V.OnDisable", "V.OnDestroy"}));
    EXPECT_TRUE(readableInLateUpdate);
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(victimObject);
    EXPECT_TRUE(victim->IsDestroyed());
    EXPECT_THROW(victimRef->Enabled(), std::logic_error);

    trace.clear();
    loop.RunFrame();
    EXPECT_EQ(trace, (Trace{"D.Update", "D.LateUpdate"}));
}

TEST_F(ComponentTest, DestroyTakesTheSubtreeAlongAndAComponentAloneLeavesItsObject)
{
    auto scene = SceneManager::CreateScene("Level");
    auto root = MakeTraced(&trace, "R");
    auto child = MakeTraced(&trace, "C", root->GameObject());
    auto grandchild = MakeTraced(&trace, "G", child->GameObject());
    auto sleeping = GameObject::Create("Z", child->GameObject());
    sleeping->SetActive(false);
    // This component sits on an inactive object and never wakes. It is destroyed with the tree but
    // leaves no OnDestroy entry, so IsDestroyed is checked directly.
    auto neverWoken = sleeping->AddComponent<TraceComponent>(&trace);
    auto survivor = MakeTraced(&trace, "S");
    Ref<GameObject> grandchildRef = grandchild->GameObject();
    loop.RunFrame();
    trace.clear();

    Destroy(root->GameObject());
    // Passing the component instead of its object removes only the component; the object "S" must
    // still be a root afterwards.
    Destroy(survivor);
    EXPECT_TRUE(grandchildRef);
    loop.RunFrame();

    EXPECT_EQ(Only(trace, "OnDestroy"), (Trace{"R.OnDestroy", "C.OnDestroy", "G.OnDestroy", "S.OnDestroy"}));
    EXPECT_FALSE(grandchildRef);
    EXPECT_TRUE(neverWoken->IsDestroyed());
    EXPECT_TRUE(sleeping->IsDestroyed());
    auto survivorObject = scene.GetRootGameObjects();
    ASSERT_EQ(survivorObject.size(), 1u);
    EXPECT_EQ(survivorObject[0]->Name(), "S");
    EXPECT_FALSE(survivorObject[0]->IsDestroyed());
    EXPECT_EQ(survivorObject[0]->GetComponent<TraceComponent>(), nullptr);
}

TEST_F(ComponentTest, RoutinesAndTiedDisposablesEndWithTheirComponent)
{
    SceneManager::CreateScene("Level");
    auto owner = MakeTraced(&trace, "R");
    int ticks = 0;
    int stoppedTicks = 0;
    owner->StartCoroutine(CountFrames(&ticks));
    auto stopped = owner->StartCoroutine(CountFrames(&stoppedTicks));
    EXPECT_EQ(ticks, 1);
    bool disposed = false;
    AddTo(Disposable([&] { disposed = true; }), *owner);

    loop.RunFrames(2);
    owner->StopCoroutine(stopped);
    loop.RunFrame();
    // One tick at the start, two from the first two frames and one from the third give 4. The
    // stopped routine missed the third frame and stays at 3.
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(stoppedTicks, 3);

    Destroy(owner);
    loop.RunFrame();
    EXPECT_TRUE(disposed);
    loop.RunFrames(3);
    // Destruction waits for the end of the frame, so the routine ticks once more, from 4 to 5, and
    // the three later frames add nothing.
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(loop.Waiters().Count(), 0u);

    // A destroyed component returns an invalid handle and does not run even the first step, which
    // would have raised ticks to 6.
    EXPECT_FALSE(owner->StartCoroutine(CountFrames(&ticks)).IsValid());
    EXPECT_EQ(ticks, 5);
}

TEST_F(ComponentTest, AnExceptionFromAHandlerIsLoggedAndTheFrameGoesOn)
{
    SceneManager::CreateScene("Level");
    auto failing = MakeTraced(&trace, "A");
    MakeTraced(&trace, "B");
    failing->onUpdate = [] { throw std::runtime_error("update failed"); };
    loop.RunFrames(2);
    // The entry for A is recorded although its callback throws. B still updates in the same frame,
    // and A is called again in the next one, so an exception does not disable the component.
    EXPECT_EQ(Only(trace, "Update"), (Trace{"A.Update", "B.Update", "A.Update", "B.Update"}));
    EXPECT_EQ(log->Messages(LogType::Exception), (Trace{"update failed", "update failed"}));
}
