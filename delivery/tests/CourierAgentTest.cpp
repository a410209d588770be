/*
 * Drives a CourierAgent over built-in, packaged and downloaded content that the fixture builds on
 * disk, and watches what stays open. A load finds or makes a record for a path and type and can
 * bind it to a scene; when the last bound scene unloads, the record goes and gives back the bundle
 * references behind it. Tests look at both sides, through Provider().FindResource for records and
 * OpenBundles for bundles. Asynchronous loads and scene unloads need the frame loop to run before
 * their effects can be checked.
 */
#include "delivery/CourierAgent.h"
#include "delivery/tests/support/ContentFixture.h"

#include "engine/Assets/TextAsset.h"
#include "engine/Assets/Texture2D.h"
#include "engine/Log/ProcessLogger.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/Tasks/RunningTask.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Courier;

namespace
{
std::vector<std::uint8_t> Text(std::string_view text)
{
    return {text.begin(), text.end()};
}

// A real encoded picture of 2 by 2 pixels at four bytes each, hence 16 bytes, since the engine has
// to decode it when it is loaded.
std::vector<std::uint8_t> Png()
{
    auto encoded = Engine::Texture2D("p", 2, 2, std::vector<std::uint8_t>(16, 200)).EncodePng();
    auto* data = reinterpret_cast<const std::uint8_t*>(encoded.data());
    return {data, data + encoded.size()};
}

const Engine::TypeId kText = Engine::TypeId::Of<Engine::TextAsset>();

// Built-in, packaged and two downloaded sources, the downloaded ones already in the store.
class CourierAgentTest : public ContentFixture
{
protected:
    // Build has to come first, because the copy takes its output from the server directory and
    // puts it where a finished download would be. The agents made later therefore find both remote
    // sources installed without any network.
    CourierAgentTest()
    {
        Source("BuiltIn", "builtin")
            .File("Json/Tips.json", Text("tips"))
            .File("Stages/one.json", Text("stage"))
            .File("Stages/one.png", Png());
        // Json/Shared is also in the remote source below, so the alias of its record tells which
        // source was asked first.
        Source("Streaming", "packaged").Bundle("s", {"Json/Shared", "Json/OnlyPackaged"});
        // Both r and scenes/title depend on rc, so loading from either opens two bundles. That is
        // the 2 many tests expect.
        Source("AssetBundle", "remote")
            .Bundle("r", {"Json/Shared", "Json/OnlyRemote", "Json/Second"}, {"rc"})
            .Bundle("rc", {"Json/RemoteCommon"})
            .Bundle("scenes/title", {}, {"rc"}, {"Title"});
        // Raw is the unciphered remote source, matching the false given to its context in
        // MakeAgent.
        Source("Raw", "remote", false).Bundle("raw", {"Json/Raw"});
        Build();
        for (const char* alias : {"AssetBundle", "Raw"})
        {
            // The recursive copy does not create missing parent directories, so the whole path is
            // made beforehand.
            std::filesystem::create_directories(StoreRoot(alias));
            std::filesystem::copy(ServerRoot(alias), StoreRoot(alias),
                                  std::filesystem::copy_options::recursive);
        }
        // The scenes A and B must exist so that loads can be bound to them and UnloadScene has
        // something to unload.
        Engine::SceneManager::CreateScene("A");
        Engine::SceneManager::CreateScene("B");
    }

    std::unique_ptr<CourierAgent> MakeAgent(bool isSimulation = false)
    {
        // The two remote contexts are listed in the order that RemoteBundles() is indexed by: 0 is
        // AssetBundle and 1 is Raw. Their address serves nothing, so an attempted download ends in
        // an error.
        std::vector<std::shared_ptr<IBundleAssetContext>> contexts{
            std::make_shared<TestBuiltInContext>(), std::make_shared<TestStreamingContext>(),
            std::make_shared<TestRemoteContext>("AssetBundle", true, "http://127.0.0.1:1/unused"),
            std::make_shared<TestRemoteContext>("Raw", false, "http://127.0.0.1:1/unused")};
        auto agent =
            std::make_unique<CourierAgent>(contexts, isSimulation, std::make_shared<Engine::ProcessLogger>());
        // Setup is called here, so a test that wants to damage the store has to do it before
        // MakeAgent.
        agent->Setup();
        return agent;
    }

    // Counts distinct open bundles, not references: two loads from r still give 2, for r and rc.
    // The cast to a reference throws if the source is not a CryptableBundle.
    static std::size_t OpenBundles(const ICryptableBundle& source)
    {
        return dynamic_cast<const CryptableBundle&>(source).Contents().size();
    }

    // The unload is asynchronous; the frames let it finish and the releases that hang on it run
    // before the test looks at the result.
    void UnloadScene(const std::string& name)
    {
        Engine::SceneManager::UnloadSceneAsync(name);
        loop.RunFrames(2);
    }

    // Starts an asynchronous load bound to the scene; it waits at least one frame.
    Engine::RunningTask<CourierAgent::ObjectPtr> StartLoad(CourierAgent& agent, const std::string& path,
                                                           const std::string& scene)
    {
        return Engine::StartTask(agent.LoadSceneAssetAsync(path, scene, kText));
    }

    // Loads synchronously and gives the text, or an empty string when nothing was found. An empty
    // scene name leaves the load unbound.
    std::string Load(CourierAgent& agent, const std::string& path, const std::string& scene = {})
    {
        auto text = agent.LoadSceneAsset<Engine::TextAsset>(path, scene);
        return text ? text->Text() : std::string();
    }
};
} // namespace

TEST_F(CourierAgentTest, AResourceStaysUntilTheLastSceneBindingItUnloads)
{
    auto agent = MakeAgent();
    ASSERT_EQ(Load(*agent, "Json/OnlyRemote", "A"), "Json/OnlyRemote");
    // The second load is answered from the record and adds scene B to it, as the cache message
    // shows.
    Load(*agent, "Json/OnlyRemote", "B");
    EXPECT_TRUE(log->Contains(Engine::LogType::Log, "load asset cache path:Json/OnlyRemote"));
    const auto& remote = *agent->RemoteBundles()[0];
    UnloadScene("A");
    // B still holds the record, so r and its dependency rc both stay open.
    EXPECT_EQ(OpenBundles(remote), 2u);
    UnloadScene("B");
    EXPECT_EQ(OpenBundles(remote), 0u) << "releasing the record released its bundle and dependency";
    EXPECT_FALSE(agent->Provider().FindResource("Json/OnlyRemote"));
}

TEST_F(CourierAgentTest, ALoadWithoutASceneLivesUntilUnLoadResource)
{
    auto agent = MakeAgent();
    // This load names no scene, so the record has a holder that no scene unload can remove. The
    // load for A on the next line must not weaken that.
    Load(*agent, "Json/OnlyRemote");
    Load(*agent, "Json/OnlyRemote", "A");
    UnloadScene("A");
    UnloadScene("B");
    ASSERT_TRUE(agent->Provider().FindResource("Json/OnlyRemote"));
    // With no scene bound any more, the explicit call is what drops the record and closes both
    // bundles.
    agent->UnLoadResource("Json/OnlyRemote");
    EXPECT_TRUE(log->Contains(Engine::LogType::Log, "UnLoadResource assets:Json/OnlyRemote"));
    EXPECT_EQ(OpenBundles(*agent->RemoteBundles()[0]), 0u);
}

TEST_F(CourierAgentTest, UnLoadResourceOfAResourceASceneStillUsesIsCancelled)
{
    auto agent = MakeAgent();
    Load(*agent, "Json/OnlyRemote");
    Load(*agent, "Json/OnlyRemote", "A");
    agent->UnLoadResource("Json/OnlyRemote");
    EXPECT_TRUE(log->Contains(Engine::LogType::Log,
                              "cancel UnLoadResource because assets:Json/OnlyRemote use scene in A"));
    // The cancelled call leaves the record and its binding as they were.
    EXPECT_EQ(agent->Provider().FindResource("Json/OnlyRemote")->BindSceneNames(),
              std::vector<std::string>{"A"});
}

TEST_F(CourierAgentTest, SourcesAreAskedPackagedFirstThenDownloadedThenBuiltIn)
{
    auto agent = MakeAgent();
    // Both Streaming and AssetBundle hold this path; the packaged source must win.
    Load(*agent, "Json/Shared");
    EXPECT_EQ(agent->Provider().FindResource("Json/Shared")->RootAlias(), "Streaming");
    EXPECT_EQ(Load(*agent, "Json/Raw"), "Json/Raw");
    EXPECT_EQ(agent->Provider().FindResource("Json/Raw")->RootAlias(), "Raw");
    // Found last, after the bundle sources had no such path. The file is Json/Tips.json, but it is
    // asked for without its extension.
    EXPECT_EQ(Load(*agent, "Json/Tips"), "tips");
    EXPECT_TRUE(agent->Provider().FindResource("Json/Tips")->IsBuildIn());
    EXPECT_TRUE(log->Contains(Engine::LogType::Log, "finding. builtInPath : BuiltIn/Json/Tips , isHit:True"));
    EXPECT_EQ(Load(*agent, "Json/Nowhere"), "");
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "asset not found in builtIn. path : Json/Nowhere"));
    // A failed search must leave no record, or later loads would be answered from an empty one.
    EXPECT_FALSE(agent->Provider().FindResource("Json/Nowhere"));
}

TEST_F(CourierAgentTest, ReleasingOneSourceLeavesTheOthersRecords)
{
    auto agent = MakeAgent();
    // One path from each of the four sources, so that each has a record when one source is
    // released.
    for (const char* path : {"Json/OnlyRemote", "Json/OnlyPackaged", "Json/Raw", "Json/Tips"})
    {
        Load(*agent, path);
    }
    agent->Provider().UnLoadAssetBundleResource("AssetBundle");
    EXPECT_FALSE(agent->Provider().FindResource("Json/OnlyRemote"));
    for (const char* path : {"Json/OnlyPackaged", "Json/Raw", "Json/Tips"})
    {
        EXPECT_TRUE(agent->Provider().FindResource(path)) << path;
    }
    EXPECT_EQ(OpenBundles(*agent->RemoteBundles()[0]), 0u);
    // Raw keeps its single bundle open, while AssetBundle at index 0 is down to none.
    EXPECT_EQ(OpenBundles(*agent->RemoteBundles()[1]), 1u);
}

// An array load takes one set of bundle references; releasing the array gives it back once.
TEST_F(CourierAgentTest, AnArrayLoadReleasesItsBundleOnce)
{
    auto agent = MakeAgent();
    // Json/Second lies in the same bundle as the array's asset, so r and rc are each referenced
    // twice once both loads are done.
    Load(*agent, "Json/Second");
    auto all = agent->LoadSceneAssets("Json/OnlyRemote", "A", Engine::TypeId::Of<Engine::TextAsset>());
    ASSERT_EQ(all.size(), 1u);
    UnloadScene("A");
    // The array gave back one reference to each bundle. Giving back two would have closed them
    // under the unbound load of Json/Second.
    EXPECT_EQ(OpenBundles(*agent->RemoteBundles()[0]), 2u) << "the other load still holds its bundle";
    EXPECT_TRUE(agent->Provider().FindArrayResource("Json/OnlyRemote").empty());
}

TEST_F(CourierAgentTest, BundledScenesAreBoundAndReleasedWithTheirScene)
{
    auto agent = MakeAgent();
    agent->LoadBundleScene("Title", "A");
    // The scene's own bundle scenes/title and its dependency rc.
    EXPECT_EQ(OpenBundles(*agent->RemoteBundles()[0]), 2u);
    // The repeated load is answered from the cache and takes no further references, which is why a
    // single unload of A reaches 0 below.
    agent->LoadBundleScene("Title", "A");
    EXPECT_TRUE(log->Contains(Engine::LogType::Log, "use cache scene : Title"));
    UnloadScene("A");
    EXPECT_EQ(OpenBundles(*agent->RemoteBundles()[0]), 0u);
    agent->LoadBundleScene("Nowhere", "A");
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "provider not found is bundle sceneName :Nowhere"));
}

TEST_F(CourierAgentTest, AsynchronousLoadsRecordAfterTheirLastWait)
{
    auto agent = MakeAgent();
    auto load = Engine::StartTask(
        agent->LoadSceneAssetAsync("Json/OnlyPackaged", "A", Engine::TypeId::Of<Engine::TextAsset>()));
    // The task has started but is still waiting for a frame, so no record may show yet.
    EXPECT_FALSE(agent->Provider().FindResource("Json/OnlyPackaged"));
    ASSERT_TRUE(loop.RunUntil([&] { return load.IsDone(); }, 10));
    EXPECT_EQ(std::dynamic_pointer_cast<Engine::TextAsset>(load.Result())->Text(), "Json/OnlyPackaged");
    EXPECT_TRUE(agent->Provider().FindResource("Json/OnlyPackaged")->IsUseScene("A"));
}

// One path can hold a text and a picture: each is its own record, bound to its own scenes.
TEST_F(CourierAgentTest, RecordsAreKeptByPathAndType)
{
    auto agent = MakeAgent();
    EXPECT_EQ(Load(*agent, "Stages/one", "A"), "stage");
    // Same path, another type: the lookup has to pass over the text record and load the picture
    // from the .png file.
    auto picture = agent->LoadSceneAsset<Engine::Texture2D>("Stages/one", "B");
    ASSERT_TRUE(picture) << "the text cached under the path must not answer a picture load";
    EXPECT_EQ(picture->Width(), 2);
    UnloadScene("A");
    // Unloading A removes the text record alone, since the picture is bound to B.
    EXPECT_FALSE(agent->Provider().FindResource("Stages/one", kText));
    EXPECT_TRUE(agent->Provider().FindResource("Stages/one", Engine::TypeId::Of<Engine::Texture2D>()));
    // A repeat for the same type does hit the cache.
    agent->LoadSceneAsset<Engine::Texture2D>("Stages/one", "B");
    EXPECT_TRUE(log->Contains(Engine::LogType::Log, "load asset cache path:Stages/one"));
}

// A load whose scene unloads while it waits, or whose provider shuts down or goes, answers
// empty, records nothing and gives its bundle references back.
TEST_F(CourierAgentTest, ALoadOutlivedByItsSceneOrProviderGivesBackWhatItBrings)
{
    auto agent = MakeAgent();
    const auto remote = agent->RemoteBundles()[0];
    // Started inside a frame, the load resumes in the next one; its scene unloads at the end
    // of this one.
    std::optional<Engine::RunningTask<CourierAgent::ObjectPtr>> during;
    loop.Post(
        [&]
        {
            // By posting this, the load and the unload of A fall within one frame, so the scene is
            // gone before the load resumes.
            during = StartLoad(*agent, "Json/OnlyRemote", "A");
            Engine::SceneManager::UnloadSceneAsync("A");
        });
    // The optional stays empty until the posted function has run, so it is tested before IsDone.
    ASSERT_TRUE(loop.RunUntil([&] { return during && during->IsDone(); }, 10));
    EXPECT_FALSE(during->Result());
    EXPECT_FALSE(agent->Provider().FindResource("Json/OnlyRemote"));
    // The load took references to r and rc when it started; 0 shows that it returned them although
    // its result was dropped.
    EXPECT_EQ(OpenBundles(*remote), 0u);

    auto load = StartLoad(*agent, "Json/OnlyRemote", "B");
    // Scene B is still loaded here, so the shutdown alone has to make the waiting load come back
    // empty.
    agent->Provider().Shutdown();
    ASSERT_TRUE(loop.RunUntil([&] { return load.IsDone(); }, 10));
    EXPECT_FALSE(load.Result());
    EXPECT_FALSE(agent->Provider().FindResource("Json/OnlyRemote"));
    EXPECT_EQ(OpenBundles(*remote), 0u);

    // The agent goes with its provider while a built-in load waits: nothing touches them after.
    load = StartLoad(*agent, "Json/Tips", "B");
    // Destroys the agent with the task still suspended; the loop then resumes it, and it must
    // notice that its provider is gone.
    agent.reset();
    ASSERT_TRUE(loop.RunUntil([&] { return load.IsDone(); }, 10));
    EXPECT_FALSE(load.Result());
}

// Two loads of one path started before either finished: the later binds to the earlier's
// record and gives its own bundle references back.
TEST_F(CourierAgentTest, OverlappingLoadsOfOnePathShareOneRecord)
{
    auto agent = MakeAgent();
    // One bundled and one built-in path, because the two kinds of load must both join an existing
    // record.
    for (const char* path : {"Json/OnlyRemote", "Json/Tips"})
    {
        auto first = StartLoad(*agent, path, "A");
        // No frame has run since the first load started, so this one finds no record and begins a
        // load of its own.
        auto second = StartLoad(*agent, path, "B");
        ASSERT_TRUE(loop.RunUntil([&] { return first.IsDone() && second.IsDone(); }, 10)) << path;
        ASSERT_TRUE(first.Result()) << path;
        // Equal pointers: both callers hold the same object, not two copies of it.
        EXPECT_EQ(first.Result(), second.Result()) << path;
        EXPECT_EQ(agent->Provider().FindResource(path)->BindSceneNames(), (std::vector<std::string>{"A", "B"}));
    }
    UnloadScene("A");
    UnloadScene("B");
    // Reaches 0 only if the second load returned its references, because the shared record gives
    // back one set.
    EXPECT_EQ(OpenBundles(*agent->RemoteBundles()[0]), 0u);
    EXPECT_FALSE(agent->Provider().FindResource("Json/Tips"));
}

TEST_F(CourierAgentTest, SimulationLoadsBuiltInResourcesAndReportsOneEmptyProgress)
{
    auto agent = MakeAgent(true);
    EXPECT_EQ(Load(*agent, "Json/Tips"), "tips");
    // The path exists in the remote source, yet simulation looks at built-in resources alone and
    // reports it as not found.
    EXPECT_EQ(Load(*agent, "Json/OnlyRemote"), "");
    EXPECT_TRUE(
        log->Contains(Engine::LogType::Error, "asset not found in simulation. path : Json/OnlyRemote"));
    EXPECT_EQ(OpenBundles(*agent->StreamingBundles()[0]), 0u);

    std::vector<AssetBundleUpdateProgress> values;
    bool completed = false;
    agent->UpdateBundle(BundleAssetDifferenceAggregate())
        .Subscribe([&](const AssetBundleUpdateProgress& p) { values.push_back(p); },
                   [&] { completed = true; });
    // An empty aggregate yields exactly one value, 0 of 0, and completes without any frame being
    // run.
    EXPECT_EQ(values, std::vector<AssetBundleUpdateProgress>{AssetBundleUpdateProgress(0, 0)});
    EXPECT_TRUE(completed);
}

// A downloaded store that does not open (damaged by hand, or written by an older build) is
// logged and counts as not downloaded: the other sources serve, and deleting it still works.
TEST_F(CourierAgentTest, ADownloadedStoreThatDoesNotOpenLeavesTheOtherSourcesWorking)
{
    // Written before the agent exists, because its Setup reads the store. The temporary stream
    // closes at the end of the statement, so the text is on disk by then.
    std::ofstream(StoreRoot("Raw") / "Manifest") << "broken";
    auto agent = MakeAgent();
    auto errors = log->Messages(Engine::LogType::Error);
    ASSERT_FALSE(errors.empty());
    // A rfind from position 0 that returns 0 means "starts with"; the cause after the colon is
    // left open.
    EXPECT_EQ(errors.back().rfind("Courier RemoteBundle Raw is not set up and counts as not downloaded: ", 0),
              0u)
        << errors.back();
    EXPECT_EQ(Load(*agent, "Json/OnlyPackaged"), "Json/OnlyPackaged");
    EXPECT_EQ(Load(*agent, "Json/OnlyRemote"), "Json/OnlyRemote");
    EXPECT_EQ(Load(*agent, "Json/Raw"), "");
    // Raw was never set up, but its directory must still be removed.
    agent->DeleteLocalAssetBundle();
    EXPECT_FALSE(std::filesystem::exists(StoreRoot("Raw")));
}

// During an update its sources are shut down and answer no asset (without failing a lookup);
// when the update fails, setting the agent up again serves the installed version.
TEST_F(CourierAgentTest, AFailedUpdateLeavesTheInstalledVersionToSetUpAgain)
{
    auto agent = MakeAgent();
    ASSERT_EQ(Load(*agent, "Json/OnlyRemote"), "Json/OnlyRemote");
    auto source = std::dynamic_pointer_cast<RemoteBundle>(agent->RemoteBundles()[0]);
    std::string error;
    // Nothing answers at the remote address, so this update is bound to end in the error callback.
    auto subscription = agent->UpdateBundle(BundleAssetDifferenceAggregate({BundleAssetDifference(source)}))
                            .Subscribe([](const AssetBundleUpdateProgress&) {},
                                       [&](std::exception_ptr e) { error = Engine::DescribeException(e); });
    ASSERT_TRUE(loop.RunUntil([&] { return !error.empty(); }, 5'000'000));
    // The text was loaded before the update, so an empty answer also shows that its record went
    // when the source was shut down.
    EXPECT_EQ(Load(*agent, "Json/OnlyRemote"), "") << "the source is shut down";
    agent->Setup();
    EXPECT_EQ(Load(*agent, "Json/OnlyRemote"), "Json/OnlyRemote");
}

TEST_F(CourierAgentTest, DeleteLocalAssetBundleEmptiesTheStore)
{
    auto agent = MakeAgent();
    Load(*agent, "Json/OnlyRemote");
    agent->DeleteLocalAssetBundle();
    EXPECT_FALSE(std::filesystem::exists(StoreRoot("AssetBundle")));
    // Deleting the store drops the records made from it as well, so no cached object outlives its
    // files.
    EXPECT_FALSE(agent->Provider().FindResource("Json/OnlyRemote"));
    agent->Setup();
    EXPECT_EQ(Load(*agent, "Json/OnlyRemote"), "") << "not downloaded any more";
}
