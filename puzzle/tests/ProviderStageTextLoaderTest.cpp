/*
 * Checks that stage text is read through the resource provider and that its cached copy lives as
 * long as the scene it is bound to. The fixture loads that scene first, then sets up the shared
 * provider over a package folder the tests can write to. A StageJsonReader consumes the loader, so
 * the number of moves shows which contents were read.
 */
#include "puzzle/Stage/ProviderStageTextLoader.h"

#include "shared/Resource/Provider/Core/BuiltinContext.h"
#include "shared/Resource/Provider/DebugLogResourceProviderView.h"
#include "shared/Resource/Provider/ResourceProvider.h"

#include "engine/Scenes/SceneManager.h"

#include "engine/tests/support/LoopFixture.h"
#include "engine/tests/support/PackageFolder.h"

#include <gtest/gtest.h>

using namespace Tessel;
using namespace Shared::Utility::Resource::Provider;

namespace
{
class ProviderStageTextLoaderTest : public LoopFixture
{
protected:
    void SetUp() override
    {
        Engine::SceneManager::RegisterScene("Puzzle", [](Engine::Scene) {});
        Engine::SceneManager::LoadSceneAsync("Puzzle", Engine::LoadSceneMode::Additive);
        loop.RunFrame();
        provider->Setup(std::make_shared<DebugLogResourceProviderView>(),
                        std::make_shared<Core::BuiltinContext>("BuiltIn", "WorkSpace"));
    }
    // The provider is a shared instance, so its state is torn down before the next test sets it up
    // again.
    void TearDown() override { provider->Destroy(); }

    PackageFolder package;
    std::shared_ptr<ResourceProvider> provider = ResourceProvider::Instance();
};
} // namespace

TEST_F(ProviderStageTextLoaderTest, StageFilesComeFromThePackageBoundToTheSceneUntilItUnloads)
{
    package.WriteResource("BuiltIn/Json/stage_x.json", R"({"Moves": 7, "Stage": [[1, 2]]})");
    StageJsonReader reader;
    reader.SetFieldPieces("stage_x.json", ProviderStageTextLoader(provider, "Puzzle"));
    EXPECT_EQ(reader.Moves(), 7);

    // Bound to the scene: the cached asset goes with it, and a later load reads the file anew.
    package.WriteResource("BuiltIn/Json/stage_x.json", R"({"Moves": 8})");
    // The file now says 8, but the scene is still loaded and the cached text with 7 moves is
    // served.
    reader.SetFieldPieces("stage_x.json", ProviderStageTextLoader(provider, "Puzzle"));
    EXPECT_EQ(reader.Moves(), 7);
    Engine::SceneManager::UnloadSceneAsync("Puzzle");
    // The unload is asynchronous; the frame lets it finish before the scene is loaded again.
    loop.RunFrame();
    Engine::SceneManager::LoadSceneAsync("Puzzle", Engine::LoadSceneMode::Additive);
    loop.RunFrame();
    reader.SetFieldPieces("stage_x.json", ProviderStageTextLoader(provider, "Puzzle"));
    EXPECT_EQ(reader.Moves(), 8);
}

TEST_F(ProviderStageTextLoaderTest, AFileTheProviderCannotFindReadsAsMissing)
{
    auto loader = ProviderStageTextLoader(provider, "Puzzle");
    EXPECT_EQ(loader("Json/absent"), std::nullopt);
    StageJsonReader reader;
    // The loader only returns an empty optional; the error is logged when the reader is given that
    // result.
    reader.SetFieldPieces("absent.json", loader);
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "jsonFilePathが見つかりません。: absent.json"));
}
