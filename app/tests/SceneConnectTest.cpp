/*
 * Checks how connections made by SceneConnectProvider change scenes, hand over contexts and hold
 * loads back. The fixture registers small scenes and starts each test with Title loaded and
 * active; a test then calls Connect or PrecedeLoad and advances the loop, since a load takes
 * effect on a later frame. Results are read from the loaded and active scenes, the trace written
 * by MapStarter, the build count of Map, and the log.
 */
#include "app/SceneConnectProvider.h"
#include "app/SceneStarter.h"

#include "engine/Scenes/GameObject.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/Streams/Subject.h"

#include "engine/tests/support/SceneFixture.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;
using namespace ZQ::SceneLoom;
using Lines = std::vector<std::string>;

namespace
{
struct MapContext
{
    int id = 0;
};
struct TitleContext
{
};

// Records in the trace, when it wakes, the context it received, and when it starts.
class MapStarter final : public SceneStarter<MapContext>
{
public:
    explicit MapStarter(std::vector<std::string>* trace) : _trace(trace) {}

protected:
    void Awake() override
    {
        SceneStarter::Awake();
        _trace->push_back(HasContext() ? fmt::format("Map.Awake context {}", Context()->id)
                                       : "Map.Awake no context");
    }
    void Start() override { _trace->push_back("Map.Start"); }

private:
    std::vector<std::string>* _trace;
};

class RecordingBundleProvider final : public IAssetBundleSceneProvider
{
public:
    void PrepareLoadBundleScene(const std::string& sceneName) override { prepared.push_back(sceneName); }
    Lines prepared;
};

// Title, Map and Twins are registered under paths with two folders, one folder and none, so
// finding a scene by name is tried on each shape of path.
class SceneConnectTest : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneManager::RegisterScene("Scenes/OutGame/Title.scene",
                                    [](Scene) { Engine::GameObject::Create("Title"); });
        SceneManager::RegisterScene("Scenes/Map.scene",
                                    [this](Scene)
                                    {
                                        ++mapBuilds;
                                        Engine::GameObject::Create("Map")->AddComponent<MapStarter>(&trace);
                                    });
        // Two starters of one type in a scene, to see which of them gets a single context.
        SceneManager::RegisterScene("Twins",
                                    [this](Scene)
                                    {
                                        Engine::GameObject::Create("First")->AddComponent<MapStarter>(&trace);
                                        Engine::GameObject::Create("Second")->AddComponent<MapStarter>(
                                            &trace);
                                    });
        SceneManager::LoadSceneAsync("Title");
        loop.RunFrame();
    }
    // A context nobody took stays mounted, as the TitleContext does in one test, so the holders
    // are destroyed along with the provider and its bundle provider.
    void TearDown() override
    {
        provider->Destroy();
        ContextHolder<MapContext>::Instance()->Destroy();
        ContextHolder<TitleContext>::Instance()->Destroy();
    }

    static Lines LoadedScenes()
    {
        Lines names;
        for (int index = 0; index < SceneManager::SceneCount(); ++index)
        {
            names.push_back(SceneManager::GetSceneAt(index).Name());
        }
        return names;
    }
    static std::string ActiveScene() { return SceneManager::GetActiveScene().Name(); }
    static std::shared_ptr<MapContext> Context(int id)
    {
        return std::make_shared<MapContext>(MapContext{id});
    }
    Lines InfoLines() { return log->Messages(LogType::Log); }

    std::shared_ptr<SceneConnectProvider> provider = SceneConnectProvider::Instance();
    // Counts runs of Map's build function; a load held back leaves it at 0.
    int mapBuilds = 0;
};
} // namespace

TEST_F(SceneConnectTest, EveryFunctionLoadsTheTargetWhoseStarterReceivesTheContext)
{
    struct Case
    {
        LoadSceneFunction function;
        Lines logs;
        Lines scenes;
        std::string active;
    };
    // The rows differ in what happens to Title: Single replaces it, Additive leaves it active,
    // Move keeps it loaded but activates Map, and Change activates Map and unloads Title. The
    // logged steps follow the same split, with a SetActiveScene line just for Move and Change.
    const Case cases[] = {
        {LoadSceneFunction::Single, {"Connect -> Map", "DoConnect Single-> Map"}, {"Map"}, "Map"},
        {LoadSceneFunction::Additive,
         {"Connect -> Map", "DoConnect Additive-> Map"},
         {"Title", "Map"},
         "Title"},
        {LoadSceneFunction::Move,
         {"Connect -> Map", "DoConnect Move Additive-> Map", "DoConnect Move SetActiveScene-> Map"},
         {"Title", "Map"},
         "Map"},
        {LoadSceneFunction::Change,
         {"Connect -> Map", "DoConnect Change Additive-> Map", "DoConnect Change SetActiveScene-> Map"},
         {"Map"},
         "Map"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.function));
        // The previous row may have left Map loaded, so each row goes back to Title alone, and the
        // log and trace are emptied of that step.
        SceneManager::LoadSceneAsync("Title");
        loop.RunFrame();
        log->Clear();
        trace.clear();

        provider->ProvideConnector("Map", c.function, Context(7))->Connect();
        loop.RunFrames(3);

        EXPECT_EQ(InfoLines(), c.logs);
        EXPECT_EQ(LoadedScenes(), c.scenes);
        EXPECT_EQ(ActiveScene(), c.active);
        EXPECT_EQ(trace, (Lines{"Map.Awake context 7", "Map.Start"}));
        EXPECT_FALSE(ContextHolder<MapContext>::Instance()->IsValidContext());
    }
}

TEST_F(SceneConnectTest, MoveAndChangeTowardsALoadedSceneSwitchOnTheNextFrameWithoutLoading)
{
    SceneManager::LoadSceneAsync("Map", LoadSceneMode::Additive);
    loop.RunFrame();

    // nullptr gives the compiler no context type to deduce, so MapContext is named here.
    provider->ProvideConnector<MapContext>("Map", LoadSceneFunction::Move, nullptr)->Connect();
    EXPECT_EQ(ActiveScene(), "Title");
    loop.RunFrame();
    EXPECT_EQ(ActiveScene(), "Map");

    // Title is made active again so that Change has a scene to leave.
    SceneManager::SetActiveScene(SceneManager::GetSceneByName("Title"));
    provider->ProvideConnector<MapContext>("Map", LoadSceneFunction::Change, nullptr)->Connect();
    loop.RunFrame();
    EXPECT_EQ(ActiveScene(), "Map");
    EXPECT_EQ(LoadedScenes(), Lines{"Map"});

    // Towards the active scene itself: nothing is left to unload.
    provider->ProvideConnector<MapContext>("Map", LoadSceneFunction::Change, nullptr)->Connect();
    loop.RunFrames(2);
    EXPECT_EQ(LoadedScenes(), Lines{"Map"});
    // One build over the whole test, from the plain load at the top: none of the three connections
    // loaded Map again.
    EXPECT_EQ(mapBuilds, 1);
}

TEST_F(SceneConnectTest, AStarterTakesOnlyAContextOfItsTypeAndOnlyTheFirstToWakeGetsIt)
{
    auto title = std::make_shared<TitleContext>();
    // The context is mounted under TitleContext, where a MapStarter does not look, so it is still
    // there afterwards.
    provider->ProvideConnector("Map", LoadSceneFunction::Single, title)->Connect();
    loop.RunFrames(2);
    EXPECT_EQ(trace, (Lines{"Map.Awake no context", "Map.Start"}));
    EXPECT_EQ(ContextHolder<TitleContext>::Instance()->Context(), title);

    trace.clear();
    provider->ProvideConnector("Twins", LoadSceneFunction::Single, Context(3))->Connect();
    // One frame is enough for both to wake but not to start, so no Map.Start line follows.
    loop.RunFrame();
    EXPECT_EQ(trace, (Lines{"Map.Awake context 3", "Map.Awake no context"}));
}

// Two changes wait at once on separate streams. An error drops its change and is logged; a value
// does not count as the end of a wait, and neither context is mounted before completion. Only
// fade's OnCompleted lets context 2 through.
TEST_F(SceneConnectTest, TheChangeWaitsForTheWaitStreamAndAFailedWaitChangesNothing)
{
    Subject<Unit> fade;
    Subject<Unit> broken;
    provider->ProvideConnector("Map", LoadSceneFunction::Single, Context(1), broken)->Connect();
    provider->ProvideConnector("Map", LoadSceneFunction::Single, Context(2), fade)->Connect();
    loop.RunFrames(2);
    EXPECT_EQ(LoadedScenes(), Lines{"Title"});

    broken.OnError(std::make_exception_ptr(std::runtime_error("fade broke")));
    fade.OnNext(Unit{});
    loop.RunFrame();
    EXPECT_EQ(LoadedScenes(), Lines{"Title"});
    EXPECT_FALSE(ContextHolder<MapContext>::Instance()->IsValidContext());
    EXPECT_EQ(log->Messages(LogType::Exception), Lines{"fade broke"});

    fade.OnCompleted();
    loop.RunFrame();
    EXPECT_EQ(LoadedScenes(), Lines{"Map"});
    EXPECT_EQ(trace, (Lines{"Map.Awake context 2"}));
}

TEST_F(SceneConnectTest, ScenesOutsideTheBuildListGoThroughTheBundleProviderWhenOneIsSet)
{
    SceneManager::RegisterScene("Plain", [](Scene) {});
    SceneManager::RegisterScene("Data/Dotted.v2.scene", [](Scene) {});
    auto bundles = std::make_shared<RecordingBundleProvider>();
    provider->SetupAssetBundleScene(bundles);
    // Never signalled, so no scene changes; the bundle provider is asked all the same, which shows
    // that preparing does not wait for the stream.
    Subject<Unit> never;

    // The first four names match build-list entries, "Dotted.v2" after losing just ".scene";
    // "Bundled" is absent and "title" differs in case, so those two count as bundle scenes.
    for (const auto* name : {"Title", "Map", "Plain", "Dotted.v2", "Bundled", "title"})
    {
        provider->ProvideConnector<MapContext>(name, LoadSceneFunction::Single, nullptr, never)->Connect();
    }
    provider->ProvidePreparableSceneConnect<MapContext>("Bundled", LoadSceneFunction::Move, nullptr, never)
        ->PrecedeLoad();
    EXPECT_EQ(bundles->prepared, (Lines{"Bundled", "title", "Bundled"}));
    EXPECT_TRUE(log->Contains(LogType::Log, "AB PrecedeLoad -> Bundled / _abProvider : True"));

    // Without a provider the bundle-aware connections behave as the plain ones.
    provider->SetupAssetBundleScene(nullptr);
    log->Clear();
    provider->ProvideConnector<MapContext>("Bundled", LoadSceneFunction::Move, nullptr)->Connect();
    loop.RunFrames(3);
    // No SetActiveScene line follows, as the load brought no scene to activate.
    EXPECT_EQ(InfoLines(), (Lines{"Connect -> Bundled", "DoConnect Move Additive-> Bundled"}));
    EXPECT_EQ(log->Messages(LogType::Error).size(), 1u) << "the engine reports the name it cannot load";
    EXPECT_EQ(LoadedScenes(), Lines{"Title"});
}

TEST_F(SceneConnectTest, APreloadedSceneActivatesOnlyOnceTheWaitCompletes)
{
    Subject<Unit> fade;
    auto connect =
        provider->ProvidePreparableSceneConnect("Map", LoadSceneFunction::Change, Context(5), fade);
    connect->PrecedeLoad();
    connect->Connect();
    // After Connect the pending change no longer needs the caller's pointer; dropping it here must
    // not cancel the load.
    connect.reset();
    loop.RunFrames(2);
    EXPECT_EQ(LoadedScenes(), Lines{"Title"});
    EXPECT_TRUE(trace.empty());

    fade.OnCompleted();
    loop.RunFrames(2);

    EXPECT_EQ(LoadedScenes(), Lines{"Map"});
    EXPECT_EQ(ActiveScene(), "Map");
    EXPECT_EQ(trace, (Lines{"Map.Awake context 5", "Map.Start"}));
    // There is no Additive line: the load was made by PrecedeLoad, and Connect adds only the
    // activation.
    EXPECT_EQ(InfoLines(), (Lines{"ProvidePreparableSceneConnect sceneName : Map", "PrecedeLoad -> Map",
                                  "Connect  -> Map", "DoConnect Change SetActiveScene-> Map"}));
}

// A preceded load that is held back could block the loads asked for after it. Each path ends or
// repeats such a load differently, and the plain change to Twins at the end of the loop must still
// go through.
TEST_F(SceneConnectTest, AHeldBackLoadNeverWedgesLaterSceneChanges)
{
    enum class Path
    {
        WaitFails,
        DroppedWithoutConnect,
        PrecededTwice
    };
    for (const auto path : {Path::WaitFails, Path::DroppedWithoutConnect, Path::PrecededTwice})
    {
        SCOPED_TRACE(static_cast<int>(path));
        SceneManager::LoadSceneAsync("Title");
        loop.RunFrame();
        log->Clear();
        mapBuilds = 0;
        Subject<Unit> fade;
        auto connect =
            provider->ProvidePreparableSceneConnect("Map", LoadSceneFunction::Change, Context(1), fade);
        connect->PrecedeLoad();
        switch (path)
        {
        case Path::WaitFails:
            connect->Connect();
            fade.OnError(std::make_exception_ptr(std::runtime_error("fade broke")));
            break;
        case Path::DroppedWithoutConnect:
            connect.reset();
            break;
        case Path::PrecededTwice:
            // The second call must not start another load: Map is built once and "PrecedeLoad ->
            // Map" is logged once.
            connect->PrecedeLoad();
            connect->Connect();
            fade.OnCompleted();
            break;
        }
        loop.RunFrames(3);
        // Only the path whose wait completes builds Map.
        EXPECT_EQ(mapBuilds, path == Path::PrecededTwice ? 1 : 0);

        provider->ProvideConnector<MapContext>("Twins", LoadSceneFunction::Single, nullptr)->Connect();
        loop.RunFrames(3);
        EXPECT_EQ(LoadedScenes(), Lines{"Twins"}) << "a later plain change goes through";
        const auto preceded = log->Messages(LogType::Log);
        EXPECT_EQ(std::count(preceded.begin(), preceded.end(), "PrecedeLoad -> Map"), 1);
    }
}

namespace
{
// A component of the leaving scene that keeps a connection, as a title screen keeps its next scene.
class ConnectionHolder final : public Component
{
public:
    std::shared_ptr<IPreparableSceneConnect> connection;
};
} // namespace

// The leaving scene owns the connection, whose load is still held back when that scene is
// replaced. Connect is never called on it, so the change to Twins has to release the load, which
// is reported as a warning.
TEST_F(SceneConnectTest, AChangeThatReplacesTheSceneHoldingAPrecededLoadReleasesThatLoad)
{
    auto holder =
        SceneManager::GetActiveScene().GetRootGameObjects().front()->AddComponent<ConnectionHolder>();
    holder->connection =
        provider->ProvidePreparableSceneConnect("Map", LoadSceneFunction::Single, Context(1));
    holder->connection->PrecedeLoad();
    loop.RunFrames(2);
    provider->ProvideConnector<MapContext>("Twins", LoadSceneFunction::Single, nullptr)->Connect();
    loop.RunFrames(3);
    EXPECT_EQ(LoadedScenes(), Lines{"Twins"});
    EXPECT_EQ(mapBuilds, 0);
    EXPECT_EQ(log->Messages(LogType::Warning),
              Lines{"load of scene Map held back by the leaving scene Title is cancelled"});
}
