/*
 * Launches the resource provider on the built sample package with an empty data folder and uses it
 * through the shared contract found in the locator. One asset is followed from its load on a scene
 * to its release after the scene unloads. Paths and locator are process-wide, so the fixture
 * restores the former and the test clears the latter.
 */
#include "services/Resource/TesselResourceProvider.h"

#include "shared/Utility/Locator.h"

#include "engine/Assets/TextAsset.h"
#include "engine/Files/Paths.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/tests/support/LoopFixture.h"
#include "tools/devserver/tests/support/TempFolder.h"

#include <gtest/gtest.h>

using namespace Tessel;
using Shared::Utility::Resource::Provider::IResourceProvider;

namespace
{
// The built sample package as the application package, an empty data folder.
class TesselResourceProviderTest : public LoopFixture
{
protected:
    TesselResourceProviderTest()
        : _previousPackage(Engine::Paths::PackagePath()), _previousData(Engine::Paths::PersistentDataPath())
    {
        Engine::Paths::SetPackagePath(std::filesystem::path(TESSEL_BINARY_DIR) / "content" / "package");
        Engine::Paths::SetPersistentDataPath(temp.path);
    }
    // The body runs before `temp` is destroyed, so the data path no longer points at the folder by
    // then.
    ~TesselResourceProviderTest() override
    {
        Engine::Paths::SetPackagePath(_previousPackage);
        Engine::Paths::SetPersistentDataPath(_previousData);
    }

    TempFolder temp;

private:
    std::filesystem::path _previousPackage;
    std::filesystem::path _previousData;
};
} // namespace

TEST_F(TesselResourceProviderTest, LaunchRegistersTheAgentBehindTheSharedProviderContract)
{
    auto launched = TesselResourceProvider::Launch();
    auto provider = Shared::Utility::Locator::Instance()->Resolve<IResourceProvider>();
    ASSERT_EQ(provider.get(), launched.get());

    Engine::SceneManager::CreateScene("Puzzle");
    // The load is tied to the scene created just above, which is what lets the unload further down
    // release it.
    auto stage = provider->LoadOnScene<Engine::TextAsset>("Json/stage_01", "Puzzle");
    ASSERT_TRUE(stage) << "the packaged stage files load through the agent";
    EXPECT_NE(stage->Text().find('{'), std::string::npos);
    EXPECT_EQ(launched->Agent().Provider().FindResource("Json/stage_01")->RootAlias(), "Streaming");
    EXPECT_TRUE(provider->Load<Engine::TextAsset>("Json/loading_tips")) << "built-in resources";
    EXPECT_FALSE(provider->Load<Engine::TextAsset>("Sprite/Piece/piece_01")) << "nothing downloaded yet";

    Engine::SceneManager::UnloadSceneAsync("Puzzle");
    // The unload is asynchronous and needs frames to run before the resource is gone.
    loop.RunFrames(2);
    EXPECT_FALSE(launched->Agent().Provider().FindResource("Json/stage_01"));
    // The locator outlives the test; null entries keep later tests from resolving this provider.
    Shared::Utility::Locator::Instance()->Register<IResourceProvider>(nullptr);
    Shared::Utility::Locator::Instance()->Register<TesselResourceProvider>(nullptr);
}
