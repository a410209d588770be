/*
 * Checks how scenes are registered, loaded, unloaded and torn down. Registering a scene stores a
 * builder; LoadSceneAsync and UnloadSceneAsync queue operations that are carried out one after
 * another when a frame runs, and the builder makes the scene's objects then. The traced components
 * and the unload callback write to one trace, which shows the order of callbacks within a frame.
 * The last test runs without the fixture, because it needs the loop itself to end.
 */
#include "engine/Scenes/SceneManager.h"

#include "engine/Scenes/GameObject.h"
#include "engine/Tasks/RunningTask.h"
#include "engine/Tasks/Spawn.h"
#include "engine/Tasks/Waits.h"

#include "support/SceneFixture.h"
#include "support/TraceComponent.h"

#include <stdexcept>

using namespace Engine;
using Trace = std::vector<std::string>;

namespace
{
class SceneManagerTest : public SceneFixture
{
protected:
    void RegisterTraced(const std::string& scene, const std::string& object)
    {
        // The object name is captured by value because the builder runs later, when the scene is
        // loaded.
        SceneManager::RegisterScene(scene, [this, object](Scene) { MakeTraced(&trace, object); });
    }
    // The caller holds on to the result: disposing of it ends the callback, as one test does
    // midway.
    Disposable TraceUnloads()
    {
        return SceneManager::AddSceneUnloaded([this](Scene scene)
                                              { trace.push_back("unloaded " + scene.Name()); });
    }
};

Task<int> LoadHeaderAndCountScenes()
{
    auto operation = SceneManager::LoadSceneAsync("Header", LoadSceneMode::Additive);
    co_await *operation;
    co_return SceneManager::SceneCount();
}

// Sets the flag when its frame is destroyed.
struct Guard
{
    bool* released;
    ~Guard() { *released = true; }
};

// The condition never turns true, so the guard can only fire when something else destroys this
// coroutine.
Task<void> WaitForever(bool* released)
{
    Guard guard{released};
    co_await WaitUntil([] { return false; });
}

// Starts fire-and-forget work from OnDestroy, as game code does to save or report.
class SpawnsOnDestroy : public Component
{
public:
    explicit SpawnsOnDestroy(bool* released) : _released(released) {}

protected:
    void OnDestroy() override { Spawn(WaitForever(_released)); }

private:
    bool* _released;
};

// Counts once on start and once per frame after that, so one frame gives 2.
Routine CountFrames(int* ticks)
{
    while (true)
    {
        ++*ticks;
        co_await NextFrame();
    }
}
} // namespace

TEST_F(SceneManagerTest, ASingleLoadUnloadsTheOtherScenesButKeepsObjectsMarkedDontDestroyOnLoad)
{
    // Held outside the scene so that the components can still be asked about their state after the
    // load.
    std::shared_ptr<TraceComponent> keeper;
    std::shared_ptr<TraceComponent> keeperChild;
    SceneManager::RegisterScene("Title",
                                [&](Scene)
                                {
                                    keeper = MakeTraced(&trace, "Keeper");
                                    keeperChild = MakeTraced(&trace, "Child", keeper->GameObject());
                                    MakeTraced(&trace, "Other");
                                });
    RegisterTraced("Map", "M");
    auto unloads = TraceUnloads();
    SceneManager::LoadSceneAsync("Title");
    // The first frame loads the scene; the second gets Start out of the way, so the traces below
    // do not contain it for these objects.
    loop.RunFrames(2);

    DontDestroyOnLoad(*keeper);
    // The child is refused with a warning, since only roots are moved, but is kept all the same
    // because it stays under its parent.
    DontDestroyOnLoad(*keeperChild);
    EXPECT_EQ(keeper->GameObject()->GetScene().Name(), "DontDestroyOnLoad");
    EXPECT_EQ(keeperChild->GameObject()->Parent(), keeper->GameObject());
    EXPECT_EQ(log->Messages(LogType::Warning), Trace{"DontDestroyOnLoad: \"Child\" is not a root object; "
                                                     "only root objects are kept across scene loads"});

    trace.clear();
    SceneManager::LoadSceneAsync("Map", LoadSceneMode::Single);
    loop.RunFrame();
    // The load takes effect after the frame's updates. The old scene goes first and is reported as
    // unloaded before the new scene's objects wake; the kept pair gets no OnDisable.
    EXPECT_EQ(trace, (Trace{"Keeper.Update", "Child.Update", "Other.Update", "Keeper.LateUpdate",
                            "Child.LateUpdate", "Other.LateUpdate", "Other.OnDisable", "Other.OnDestroy",
                            "unloaded Title", "M.Awake", "M.OnEnable"}));
    EXPECT_FALSE(keeper->IsDestroyed());
    EXPECT_FALSE(keeperChild->IsDestroyed());
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Map");
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_FALSE(SceneManager::GetSceneByName("Title").IsValid());

    trace.clear();
    loop.RunFrame();
    // The new object starts before any update of the frame, yet updates after the kept objects,
    // which are older.
    EXPECT_EQ(trace, (Trace{"M.Start", "Keeper.Update", "Child.Update", "M.Update", "Keeper.LateUpdate",
                            "Child.LateUpdate", "M.LateUpdate"}));
}

TEST_F(SceneManagerTest, AdditiveLoadsGoBesideTheActiveSceneAndUnloadsReportTheScene)
{
    RegisterTraced("Title", "T");
    SceneManager::RegisterScene("Header",
                                [this](Scene)
                                {
                                    MakeTraced(&trace, "H");
                                    MakeTraced(&trace, "H2");
                                });
    auto unloads = TraceUnloads();
    SceneManager::LoadSceneAsync("Title");
    loop.RunFrame();

    auto load = SceneManager::LoadSceneAsync("Header", LoadSceneMode::Additive);
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(load->Progress(), 0);
    loop.RunFrame();
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(load->Progress(), 1);
    auto header = SceneManager::GetSceneByName("Header");
    EXPECT_TRUE(header.IsLoaded());
    // Build indices follow registration: Title is 0, Header 1.
    EXPECT_EQ(header, SceneManager::GetSceneByBuildIndex(1));
    EXPECT_EQ(header.RootCount(), 2u);
    EXPECT_EQ(SceneManager::GetSceneByName("Title").RootCount(), 1u);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Title");

    trace.clear();
    auto unload = SceneManager::UnloadSceneAsync("Header");
    EXPECT_TRUE(header.IsLoaded());
    loop.RunFrame();
    // The frame still runs its updates before the unload, so only the last five entries matter.
    EXPECT_EQ(Trace(trace.end() - 5, trace.end()),
              (Trace{"H.OnDisable", "H.OnDestroy", "H2.OnDisable", "H2.OnDestroy", "unloaded Header"}));
    EXPECT_TRUE(unload->IsDone());
    EXPECT_FALSE(header.IsLoaded());
    EXPECT_FALSE(header.IsValid());
    // A scene handle keeps its name after the scene is gone.
    EXPECT_EQ(header.Name(), "Header");

    // Unloading the active scene hands the role to the next loaded one.
    SceneManager::LoadSceneAsync("Header", LoadSceneMode::Additive);
    // Queued behind the load, so Header is already there to take over when Title goes.
    SceneManager::UnloadSceneAsync("Title");
    unloads.Dispose();
    trace.clear();
    loop.RunFrame();
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Header");
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "unloaded Title"), 0);
}

TEST_F(SceneManagerTest, NamesThatAreNotThereAreLoggedAndThrown)
{
    RegisterTraced("Title", "T");
    struct Case
    {
        std::function<void()> call;
        std::string message;
    };
    // Title is registered but not loaded, which is not enough for an unload; a default Scene has
    // an empty name.
    const Case cases[] = {
        {[] { (void)SceneManager::LoadSceneAsync("Nowhere"); },
         "SceneManager: cannot load \"Nowhere\": no scene of that name is in the build list"},
        {[] { (void)SceneManager::UnloadSceneAsync("Title"); },
         "SceneManager: cannot unload \"Title\": it is not a loaded scene"},
        {[] { (void)SceneManager::UnloadSceneAsync(Scene()); },
         "SceneManager: cannot unload \"\": it is not a loaded scene"},
    };
    for (const auto& c : cases)
    {
        // Each case must log exactly one error, with the same text it throws.
        log->Clear();
        try
        {
            c.call();
            ADD_FAILURE() << "no exception for: " << c.message;
        }
        catch (const std::invalid_argument& error)
        {
            EXPECT_EQ(error.what(), c.message);
        }
        EXPECT_EQ(log->Messages(LogType::Error), Trace{c.message});
    }
}

TEST_F(SceneManagerTest, AnOperationIsAwaitableAndAHeldBackLoadKeepsLaterOperationsWaiting)
{
    RegisterTraced("Title", "T");
    RegisterTraced("Header", "H");
    RegisterTraced("Map", "M");
    SceneManager::LoadSceneAsync("Title");
    loop.RunFrame();

    auto counting = StartTask(LoadHeaderAndCountScenes());
    EXPECT_FALSE(counting.IsDone());
    ASSERT_TRUE(loop.RunUntil([&] { return counting.IsDone(); }, 5));
    // Title plus Header: the task resumes only once the additive scene is in.
    EXPECT_EQ(counting.Result(), 2);

    Trace completions;
    auto held = SceneManager::LoadSceneAsync("Map", LoadSceneMode::Additive);
    // Stops the load short of creating the scene: progress stays at 0.9, and the unload queued
    // next cannot overtake it.
    held->SetAllowSceneActivation(false);
    auto unload = SceneManager::UnloadSceneAsync("Header");
    held->OnCompleted([&] { completions.push_back("map"); });
    unload->OnCompleted([&] { completions.push_back("unload"); });
    loop.RunFrames(3);
    EXPECT_FLOAT_EQ(held->Progress(), 0.9f);
    EXPECT_FALSE(held->IsDone());
    EXPECT_FALSE(SceneManager::GetSceneByName("Map").IsValid());
    EXPECT_FALSE(unload->IsDone());
    EXPECT_TRUE(SceneManager::GetSceneByName("Header").IsLoaded());

    held->SetAllowSceneActivation(true);
    loop.RunFrame();
    EXPECT_EQ(completions, (Trace{"map", "unload"}));
    EXPECT_TRUE(SceneManager::GetSceneByName("Map").IsLoaded());
    EXPECT_FALSE(SceneManager::GetSceneByName("Header").IsValid());
}

TEST_F(SceneManagerTest, TheBuildListNamesScenesAfterTheirPaths)
{
    RegisterTraced("Scenes/OutGame/OutGame_Title.scene", "T");
    RegisterTraced("Map", "M");
    EXPECT_EQ(SceneManager::SceneCountInBuildSettings(), 2);
    EXPECT_EQ(SceneManager::GetScenePathByBuildIndex(0), "Scenes/OutGame/OutGame_Title.scene");
    EXPECT_EQ(SceneManager::GetScenePathByBuildIndex(1), "Map");
    EXPECT_EQ(SceneManager::GetScenePathByBuildIndex(2), "");
    // A scene's name is the last part of its path without the extension, so this would be a second
    // "Map".
    EXPECT_THROW(RegisterTraced("Other/Map.scene", "X"), std::logic_error);

    SceneManager::LoadSceneAsync("OutGame_Title");
    loop.RunFrame();
    EXPECT_EQ(SceneManager::GetSceneByBuildIndex(0).Name(), "OutGame_Title");
    EXPECT_FALSE(SceneManager::GetSceneByBuildIndex(1).IsValid());

    auto popup = SceneManager::CreateScene("Popup");
    EXPECT_TRUE(popup.IsLoaded());
    // Created in code and not listed in the build, hence no index; it also leaves the active scene
    // as it is.
    EXPECT_EQ(popup.BuildIndex(), -1);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "OutGame_Title");
    EXPECT_TRUE(SceneManager::SetActiveScene(popup));
    EXPECT_EQ(GameObject::Create("InPopup")->GetScene(), popup);
    EXPECT_THROW(SceneManager::CreateScene("Popup"), std::logic_error);
}

TEST(SceneTeardown, EndingTheLoopDestroysEveryObjectFirstWhileTheLoopStillWorks)
{
    Trace trace;
    int ticks = 0;
    bool spawnedReleased = false;
    {
        // Ends with this block, before the checks, while trace, ticks and the flag outlive it for
        // the callbacks that its teardown still makes.
        FrameLoop loop;
        SceneManager::CreateScene("Level");
        auto kept = MakeTraced(&trace, "Kept");
        DontDestroyOnLoad(*kept);
        auto plain = MakeTraced(&trace, "Plain");
        plain->StartCoroutine(CountFrames(&ticks));
        plain->GameObject()->AddComponent<SpawnsOnDestroy>(&spawnedReleased);
        loop.RunFrame();
        trace.clear();
    }
    // Objects of ordinary scenes go before the kept ones, though Kept was made first.
    EXPECT_EQ(trace, (Trace{"Plain.OnDisable", "Plain.OnDestroy", "Kept.OnDisable", "Kept.OnDestroy"}));
    EXPECT_EQ(ticks, 2);
    // The task spawned during OnDestroy never finishes by itself; the ending loop must destroy its
    // coroutine, which runs the guard.
    EXPECT_TRUE(spawnedReleased);
}
