/*
 * Exercises loading, caching and releasing of assets through the resource provider against a
 * temporary package folder. A relative path is tried under the primary root "BuiltIn" and then
 * under the secondary root "WorkSpace". An asset may be bound to scenes, and it is released when
 * the last of them unloads, unless it was also loaded without a scene. Scenes and asynchronous
 * loads advance only as the loop runs frames, so tests run frames before they look at results. The
 * provider is a shared instance that has to be set up before use and destroyed after each test.
 */
#include "shared/Resource/Provider/ResourceProvider.h"

#include "shared/Resource/Provider/Core/BuiltinContext.h"
#include "shared/Resource/Provider/DebugLogResourceProviderView.h"

#include "engine/Assets/Prefab.h"
#include "engine/Assets/Resources.h"
#include "engine/Tasks/RunningTask.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/Assets/TextAsset.h"
#include "engine/Assets/Texture2D.h"

#include "engine/tests/support/LoopFixture.h"
#include "engine/tests/support/PackageFolder.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Shared::Utility::Resource::Provider;

namespace
{
// An empty component that lets a test recognise the copy made from its template.
class Marker : public Component
{
};

class ResourceProviderTest : public LoopFixture
{
protected:
    void SetUp() override
    {
        // Both scenes are loaded additively so that they exist side by side and can be unloaded
        // one at a time. "Json/stage" lies under both roots with different text, which shows the
        // root that answered, and "Json/work" lies under the secondary root only.
        for (const auto* name : {"A", "B"})
        {
            SceneManager::RegisterScene(name, [](Scene) {});
            SceneManager::LoadSceneAsync(name, LoadSceneMode::Additive);
        }
        loop.RunFrame();
        package.WriteResource("BuiltIn/Json/stage.json", "primary");
        package.WriteResource("WorkSpace/Json/stage.json", "secondary");
        package.WriteResource("WorkSpace/Json/work.json", "work only");
        package.WriteResource("BuiltIn/Stages/one.json", "1");
        package.WriteResource("BuiltIn/Stages/two.json", "2");
    }
    // Dereferences the member, so a test that resets it has to fetch the instance again before it
    // ends.
    void TearDown() override { provider->Destroy(); }

    // Kept out of SetUp because one test needs the provider before it was set up.
    void SetupProvider()
    {
        provider->Setup(std::make_shared<DebugLogResourceProviderView>(),
                        std::make_shared<Core::BuiltinContext>("BuiltIn", "WorkSpace"));
    }
    // Runs the frame in which the unload finishes, so callers can check released assets straight
    // away.
    void UnloadScene(const std::string& name)
    {
        SceneManager::UnloadSceneAsync(name);
        loop.RunFrame();
    }
    // Returns every error logged so far in the test, so comparisons with it also prove that
    // nothing else was reported.
    std::vector<std::string> Errors() { return log->Messages(LogType::Error); }

    PackageFolder package;
    std::shared_ptr<ResourceProvider> provider = ResourceProvider::Instance();
};
} // namespace

TEST_F(ResourceProviderTest, AnAssetBoundToScenesIsReleasedWhenTheLastOfThemUnloads)
{
    SetupProvider();
    auto asset = provider->LoadOnScene<TextAsset>("Json/stage", "A");
    // Scene A is bound twice, yet a single unload of A gives up both: bindings are kept per scene
    // and not counted per load.
    EXPECT_EQ(provider->LoadOnScene<TextAsset>("Json/stage", "A"), asset);
    EXPECT_EQ(provider->LoadOnScene<TextAsset>("Json/stage", "B"), asset);
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->Text(), "primary");

    UnloadScene("A");
    EXPECT_FALSE(asset->IsDestroyed());
    UnloadScene("B");
    EXPECT_TRUE(asset->IsDestroyed());

    auto reloaded = provider->Load<TextAsset>("Json/stage");
    // The test still holds the destroyed asset, so its address cannot be reused and a different
    // pointer proves a fresh load.
    EXPECT_NE(reloaded, asset) << "dropped from the cache";
}

TEST_F(ResourceProviderTest, AnAssetLoadedWithoutASceneSurvivesSceneUnloadsUntilUnloadedByPath)
{
    SetupProvider();
    auto asset = provider->Load<TextAsset>("Json/stage");
    // Binding to a scene does not replace the hold taken by the load without one, so unloading A
    // releases nothing.
    EXPECT_EQ(provider->LoadOnScene<TextAsset>("Json/stage", "A"), asset);

    UnloadScene("A");
    EXPECT_FALSE(asset->IsDestroyed());

    provider->UnLoadResource("Json/stage");
    EXPECT_TRUE(asset->IsDestroyed());
}

TEST_F(ResourceProviderTest, APathFoundOnlyUnderTheSecondaryRootIsCachedThereAndNotUnloadedByItsRelativePath)
{
    SetupProvider();
    auto asset = provider->Load<TextAsset>("Json/work");
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->Text(), "work only");

    // The entry is kept under the secondary root's path, which this call does not reach, so the
    // asset stays alive and cached. Only unloading everything releases it.
    provider->UnLoadResource("Json/work");
    EXPECT_FALSE(asset->IsDestroyed());
    EXPECT_EQ(provider->Load<TextAsset>("Json/work"), asset);

    provider->UnLoadAllResource();
    EXPECT_TRUE(asset->IsDestroyed());
}

TEST_F(ResourceProviderTest, AMissReportsTheLastPathTriedAndCachesNothing)
{
    SetupProvider();
    EXPECT_FALSE(provider->Load<TextAsset>("Json/none"));
    EXPECT_FALSE(provider->Load<Prefab>("Json/stage")) << "a text is no template";
    EXPECT_TRUE(provider->LoadAll<TextAsset>("Missing").empty());

    package.WriteResource("BuiltIn/Json/none.json", "arrived");
    // The earlier miss was not remembered, so a file that arrives later is found by the same path.
    auto late = provider->Load<TextAsset>("Json/none");
    ASSERT_TRUE(late);
    EXPECT_EQ(late->Text(), "arrived");
    // Each failed call logs one error although two roots were tried, and it names the secondary
    // root because that one is tried last.
    EXPECT_EQ(Errors(), (std::vector<std::string>{"fail load resource, path -> WorkSpace/Json/none",
                                                  "fail load resource, path -> WorkSpace/Json/stage",
                                                  "fail load resource, path -> WorkSpace/Missing"}));
}

TEST_F(ResourceProviderTest, CallsBeforeSetupReportAnInvalidAccessAndAnswerEmpty)
{
    EXPECT_FALSE(provider->Load<TextAsset>("Json/stage"));
    EXPECT_TRUE(provider->LoadAllOnScene<TextAsset>("Stages", "A").empty());
    auto async = StartTask(provider->LoadAsync<TextAsset>("Json/stage"));
    // Without a setup there is nothing to wait for: the task is done before any frame runs.
    ASSERT_TRUE(async.IsDone());
    EXPECT_FALSE(async.Result());
    provider->UnLoadResource("Json/stage");

    // One error for each of the four calls above, the unload included.
    EXPECT_EQ(Errors(), std::vector<std::string>(4, "fail access, view is null"));
    SetupProvider();
    EXPECT_TRUE(provider->Load<TextAsset>("Json/stage"));
}

TEST_F(ResourceProviderTest, AFolderLoadIsBoundAsAWholeAndReleasedWithItsLastScene)
{
    SetupProvider();
    // The folder is a single cache entry holding both files, so a scene binds or releases them
    // together.
    auto first = provider->LoadAllOnScene<TextAsset>("Stages", "A");
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]->Text(), "1");
    EXPECT_EQ(provider->LoadAllOnScene<TextAsset>("Stages", "B"), first);

    UnloadScene("A");
    EXPECT_FALSE(first[0]->IsDestroyed());
    UnloadScene("B");
    EXPECT_TRUE(first[0]->IsDestroyed());
    EXPECT_TRUE(first[1]->IsDestroyed());
    // Comparing the vectors compares the pointers in them, and first keeps the old objects alive,
    // so inequality means the files were loaded again.
    EXPECT_NE(provider->LoadAll<TextAsset>("Stages"), first) << "dropped from the cache";
}

TEST_F(ResourceProviderTest, AnAsynchronousLoadBindsLikeTheSynchronousOne)
{
    SetupProvider();
    auto load = StartTask(provider->LoadOnSceneAsync<TextAsset>("Json/work", "A"));
    // Started while the first load is still waiting. Both have to end with the same object, bound
    // to A and B alike.
    auto same = StartTask(provider->LoadOnSceneAsync<TextAsset>("Json/work", "B"));
    ASSERT_TRUE(loop.RunUntil([&] { return load.IsDone() && same.IsDone(); }, 5));
    ASSERT_TRUE(load.Result());
    EXPECT_EQ(load.Result()->Text(), "work only");
    EXPECT_EQ(same.Result(), load.Result());

    UnloadScene("A");
    EXPECT_FALSE(load.Result()->IsDestroyed());
    UnloadScene("B");
    EXPECT_TRUE(load.Result()->IsDestroyed());
}

TEST_F(ResourceProviderTest, InstantiateCopiesATemplateAndAnswersItsComponent)
{
    SetupProvider();
    // The template is registered under its full path, while callers leave out the root.
    Resources::RegisterPrefab("BuiltIn/Prefab/UI/Popup/Terms",
                              [](const std::shared_ptr<Engine::GameObject>& root)
                              { root->AddComponent<Marker>(); });
    auto parent = Engine::GameObject::Create("Canvas");

    auto first = provider->Instantiate<Marker>("Prefab/UI/Popup/Terms", parent);
    auto second = provider->Instantiate<Marker>("Prefab/UI/Popup/Terms");

    ASSERT_TRUE(first && second);
    // Each call makes its own copy of the template, unlike a load, which hands out the cached
    // object.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GameObject()->Parent(), parent);
    EXPECT_FALSE(provider->Instantiate<Marker>("Prefab/UI/Popup/Missing"));
    // One missing template gives two errors: the load names the last path tried, under the
    // secondary root, and the instantiation then names the path under the primary root.
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{"fail load resource, path -> WorkSpace/Prefab/UI/Popup/Missing",
                                        "original is null,path : BuiltIn/Prefab/UI/Popup/Missing"}));
}

TEST_F(ResourceProviderTest, ScenesFromBundlesAreNotOffered)
{
    SetupProvider();
    EXPECT_THROW(provider->LoadBundledScene("InGame"), std::logic_error);
    EXPECT_THROW(provider->LoadBundledSceneOnScene("InGame", "A"), std::logic_error);
}

TEST_F(ResourceProviderTest, ALoadWaitingWhenTheProviderIsDestroyedAnswersEmpty)
{
    SetupProvider();
    auto load = StartTask(provider->LoadOnSceneAsync<TextAsset>("Json/stage", "A"));
    provider->Destroy();
    // With the fixture's reference gone too, the waiting load must finish without relying on the
    // provider being alive.
    provider.reset();
    ASSERT_TRUE(loop.RunUntil([&] { return load.IsDone(); }, 5));
    EXPECT_FALSE(load.Result());
    // TearDown needs a provider to destroy.
    provider = ResourceProvider::Instance();
}

TEST_F(ResourceProviderTest, OneFileUnderTwoKeysStaysUntilTheLastKeyReleasesIt)
{
    SetupProvider();
    // The same file is held twice from here on: by its own path for scene B and as part of the
    // folder for scene A.
    auto single = provider->LoadOnScene<TextAsset>("Stages/one", "B");
    auto folder = provider->LoadAllOnScene<TextAsset>("Stages", "A");
    ASSERT_TRUE(single);
    ASSERT_EQ(folder.size(), 2u);
    ASSERT_EQ(folder[0], single) << "the engine hands out one object per file";

    UnloadScene("A");
    EXPECT_FALSE(single->IsDestroyed());
    // The second file was held by the folder entry alone, so it goes with A while the first one
    // stays.
    EXPECT_TRUE(folder[1]->IsDestroyed());
    EXPECT_EQ(provider->LoadOnScene<TextAsset>("Stages/one", "B"), single);

    UnloadScene("B");
    EXPECT_TRUE(single->IsDestroyed());
}

TEST_F(ResourceProviderTest, EverySpellingOfAPathIsOneEntry)
{
    SetupProvider();
    auto plain = provider->LoadOnScene<TextAsset>("Json/stage", "A");
    // Paths are normalised before the lookup, so "Json/./stage" and "Json//stage" add scene B to
    // the entry made for "Json/stage".
    EXPECT_EQ(provider->LoadOnScene<TextAsset>("Json/./stage", "B"), plain);
    EXPECT_EQ(provider->LoadOnScene<TextAsset>("Json//stage", "B"), plain);

    UnloadScene("A");
    EXPECT_FALSE(plain->IsDestroyed()) << "B still holds it through another spelling";
    provider->UnLoadResource("./Json/stage");
    EXPECT_TRUE(plain->IsDestroyed());
}

TEST_F(ResourceProviderTest, PathsThatLeaveTheRootsOrCannotBeFilesAreFailedLoads)
{
    SetupProvider();
    package.WriteResource("secret.json", "outside");
    const std::string longName(5000, 'x');
    // The package really contains secret.json above both roots, so an escaping path would find a
    // file. The explicit length of 12 keeps the null character and the dot after it; without it
    // the string would end at "Json/stage", which loads.
    const std::vector<std::string> paths = {
        "../secret",   "../WorkSpace/Json/work",          "Json/../../secret",
        "/etc/passwd", std::string("Json/stage\0.x", 12), longName};
    for (const auto& path : paths)
    {
        EXPECT_FALSE(provider->Load<TextAsset>(path)) << path;
        EXPECT_TRUE(provider->LoadAll<TextAsset>(path).empty()) << path;
        auto async = StartTask(provider->LoadAsync<TextAsset>(path));
        ASSERT_TRUE(loop.RunUntil([&] { return async.IsDone(); }, 5));
        EXPECT_FALSE(async.Result()) << path;
    }
    // Six paths with three calls each, a single load, a folder load and an asynchronous load, make
    // 18.
    EXPECT_EQ(Errors().size(), 18u) << "each refusal is reported through the view";
}

TEST_F(ResourceProviderTest, ALoadWhoseSceneUnloadsWhileItWaitsAnswersEmptyAndKeepsNothing)
{
    SetupProvider();
    // Found under the secondary root only, the load waits two frames; its scene goes after the first.
    auto held = Resources::Load<TextAsset>("WorkSpace/Json/work");
    auto load = StartTask(provider->LoadOnSceneAsync<TextAsset>("Json/work", "A"));
    // Requested right after the load started, so the scene is gone before the load can bind to it.
    SceneManager::UnloadSceneAsync("A");
    ASSERT_TRUE(loop.RunUntil([&] { return load.IsDone(); }, 5));
    EXPECT_FALSE(load.Result());
    // The engine hands out one object per file, so the handle loaded directly above is the one the
    // provider received and shows whether it was released.
    EXPECT_TRUE(held->IsDestroyed()) << "released, not kept bound to the unloaded scene";
    auto again = provider->LoadOnScene<TextAsset>("Json/work", "B");
    ASSERT_TRUE(again);
    // If the abandoned load had left a hold behind, the asset would survive this unload.
    UnloadScene("B");
    EXPECT_TRUE(again->IsDestroyed());
}

TEST_F(ResourceProviderTest, DestroyEndsTheLoadsStillWaitingAlsoWhileTheProviderIsHeld)
{
    SetupProvider();
    auto load = StartTask(provider->LoadOnSceneAsync<TextAsset>("Json/stage", "A"));
    // The fixture keeps its reference here, so it is Destroy itself that has to end the wait, not
    // the end of the provider's lifetime.
    provider->Destroy();
    ASSERT_TRUE(loop.RunUntil([&] { return load.IsDone(); }, 5));
    EXPECT_FALSE(load.Result());
    provider = ResourceProvider::Instance();
}

TEST_F(ResourceProviderTest, OnePathLoadedAsTwoTypesIsTwoEntries)
{
    SetupProvider();
    auto text = provider->LoadOnScene<TextAsset>("Stages/one", "A");
    ASSERT_TRUE(text);
    // The file is cached as a text, but the type is part of the key, so this is a new load, and it
    // fails because the file is no picture.
    EXPECT_FALSE(provider->LoadOnScene<Texture2D>("Stages/one", "B"));
    EXPECT_EQ(Errors(), std::vector<std::string>{"fail load resource, path -> WorkSpace/Stages/one"});
    EXPECT_EQ(provider->LoadOnScene<TextAsset>("Stages/one", "A"), text);
    UnloadScene("A");
    // Only A was bound to the text; a hold left by the failed load for B would have kept it alive.
    EXPECT_TRUE(text->IsDestroyed()) << "the picture's load took no reference on the text";
}
