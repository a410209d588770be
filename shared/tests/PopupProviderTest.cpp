/*
 * Drives the popup provider from opening a template to unloading the scene its popups live in. The
 * fixture registers one usable template and one without the needed interface, then sets the
 * provider up. Tests open popups, fire their close signal and run frames, because destroying
 * objects and unloading scenes finish in the loop and not in the signal. The main scene has to
 * stay active throughout, and a failed opening must leave no popup scene behind.
 */
#include "shared/UI/PopupProvider.h"

#include "support/ServiceFixture.h"

#include "engine/Assets/Resources.h"
#include "engine/Assets/TextAsset.h"
#include "engine/Scenes/LayerMask.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/Streams/Subject.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/tests/support/PackageFolder.h"

using Shared::UI::PopupProvider;

namespace
{
// Exposes its close subject, so a test can close the popup by hand, even after it was destroyed.
class TestPopup : public Engine::Component, public Shared::UI::IPopupOperate
{
public:
    Engine::Observable<Engine::Unit> OnClose() override { return close; }
    Engine::Subject<Engine::Unit> close;
};

class PopupProviderTest : public ServiceFixture
{
protected:
    PopupProviderTest()
    {
        Engine::Resources::RegisterPrefab("Popup/Test", [](const std::shared_ptr<Engine::GameObject>& root)
                                          { root->AddComponent<TestPopup>(); });
        // Has no component at all, so it loads well but cannot be operated as a popup.
        Engine::Resources::RegisterPrefab("Popup/Plain", [](const std::shared_ptr<Engine::GameObject>&) {});
        popups = PopupProvider::Instance();
        // The final 10 is the depth the popup camera is expected to have in the stacking test.
        popups->Setup({1080, 1920}, 1, 1, 10);
    }

    std::shared_ptr<TestPopup> Open() { return popups->Provide<TestPopup>("Popup/Test"); }

    std::shared_ptr<PopupProvider> popups;
};
} // namespace

TEST_F(PopupProviderTest, StackedPopupsShareAPopupSceneThatGoesWithTheLastOne)
{
    PackageFolder package;
    package.WriteResource("Popup/words.txt", "はい");
    auto first = Open();
    auto second = Open();
    ASSERT_TRUE(first && second);
    const auto scene = popups->PopupScene();
    EXPECT_TRUE(scene.Name().starts_with("Popups_"));
    // The suffix of 36 characters sets one popup scene apart from the next, which the last check
    // of this test relies on.
    EXPECT_EQ(scene.Name().size(), std::string("Popups_").size() + 36);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene(), mainScene);

    auto root = scene.GetRootGameObjects().front();
    EXPECT_EQ(root->Name(), "PopupRoot");
    EXPECT_EQ(root->Layer(), Engine::LayerMask::NameToLayer("Popup"));
    auto camera = root->Children()[0]->GetComponent<Engine::Camera>();
    // Clearing nothing keeps the picture already drawn visible behind the popups, and the culling
    // mask limits this camera to the popup layer.
    EXPECT_EQ(camera->ClearFlags(), Engine::CameraClearFlags::Nothing);
    EXPECT_EQ(camera->Depth(), 10);
    EXPECT_EQ(camera->CullingMask(), Engine::LayerMask::GetMask({"Popup"}));
    auto canvas = root->Children()[1];
    EXPECT_EQ(canvas->Name(), "PopupCanvas");
    EXPECT_EQ(canvas->GetComponent<Engine::Canvas>()->WorldCamera().Get(), camera);
    EXPECT_EQ(canvas->GetComponent<Engine::CanvasScaler>()->GetScreenMatchMode(),
              Engine::CanvasScaler::ScreenMatchMode::Expand);
    EXPECT_EQ(second->GameObject()->Parent(), canvas);
    EXPECT_EQ(second->GameObject()->Layer(), Engine::LayerMask::NameToLayer("Popup"));

    // What a popup loads bound to the popup scene goes with it.
    auto provider = Shared::Utility::Locator::Instance()
                        ->Resolve<Shared::Utility::Resource::Provider::IResourceProvider>();
    auto words = provider->LoadOnScene<Engine::TextAsset>("Popup/words", scene.Name());
    ASSERT_TRUE(words);

    second->close.OnNext(Engine::Unit{});
    // The close signal only starts the removal; the object is gone after a frame. The first popup
    // is still open, so the scene has to stay.
    loop.RunFrame();
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_TRUE(popups->HasPopup());
    EXPECT_TRUE(scene.IsLoaded());
    second->close.OnNext(Engine::Unit{}); // a destroyed popup closes nothing more

    first->close.OnNext(Engine::Unit{});
    // The provider stops counting the popup within the signal itself, before any frame runs, while
    // the scene needs further frames to unload.
    EXPECT_FALSE(popups->HasPopup());
    loop.RunFrames(2);
    EXPECT_FALSE(scene.IsLoaded());
    EXPECT_TRUE(root->IsDestroyed());
    EXPECT_TRUE(words->IsDestroyed());

    auto third = Open();
    ASSERT_TRUE(third);
    EXPECT_NE(popups->PopupScene().Name(), scene.Name());
}

TEST_F(PopupProviderTest, TemplatesThatCannotBeOpenedLeaveNoPopupScene)
{
    // A missing template throws, while one without the interface answers empty and logs an error.
    // Both paths must end with an invalid popup scene.
    EXPECT_THROW(popups->ProvidePopup("Popup/Missing"), std::runtime_error);
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "fail load resource, path -> Popup/Missing"));
    EXPECT_FALSE(popups->PopupScene().IsValid());
    EXPECT_FALSE(popups->ProvidePopup("Popup/Plain"));
    EXPECT_TRUE(log->Contains(Engine::LogType::Error,
                              "PopupProvider: the popup Popup/Plain has no IPopupOperate component"));
    EXPECT_FALSE(popups->PopupScene().IsValid());
    EXPECT_EQ(Engine::SceneManager::GetActiveScene(), mainScene);
}

TEST_F(PopupProviderTest, APopupClosedAfterItsProviderWasDestroyedTouchesNothing)
{
    auto popup = Open();
    ASSERT_TRUE(popup);
    popups->Destroy();
    // Destroy lets go of the shared instance and this drops the fixture's own reference, so the
    // close signal below arrives when the provider may no longer exist.
    popups.reset();
    popup->close.OnNext(Engine::Unit{});
    loop.RunFrame();
    // Nobody handles the signal now, so the popup stays alive, and the instance fetched next is a
    // new one without popups.
    EXPECT_FALSE(popup->IsDestroyed());
    EXPECT_FALSE(PopupProvider::Instance()->HasPopup());
}
