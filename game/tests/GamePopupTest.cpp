/*
 * Checks how the message popup and the terms popup close, using the popup provider on an otherwise
 * empty scene. The fixture loads the scene, sets up the resource provider, enters both providers
 * in the locator and registers the game's popup templates. Both providers are shared instances, so
 * the destructor takes them down again for the next test.
 */
#include "game/Popups/GamePopupTemplates.h"
#include "game/Popups/MessagePopup.h"
#include "game/Popups/ServiceTermsPopup.h"

#include "shared/Resource/Provider/Core/BuiltinContext.h"
#include "shared/Resource/Provider/DebugLogResourceProviderView.h"
#include "shared/Resource/Provider/ResourceProvider.h"
#include "shared/UI/PopupProvider.h"
#include "shared/Utility/Locator.h"

#include "engine/Scenes/FindObjects.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/tests/support/LoopFixture.h"

#include <gtest/gtest.h>

using namespace Tessel;
using Shared::Utility::Resource::Provider::ResourceProvider;

namespace
{

class GamePopupTest : public LoopFixture
{
protected:
    GamePopupTest()
    {
        Engine::SceneManager::RegisterScene("Screen", [](Engine::Scene) {});
        Engine::SceneManager::LoadSceneAsync("Screen");
        // The scene is loaded asynchronously, so a frame runs before anything is set up on it.
        loop.RunFrame();
        provider->Setup(std::make_shared<Shared::Utility::Resource::Provider::DebugLogResourceProviderView>(),
                        std::make_shared<Shared::Utility::Resource::Provider::Core::BuiltinContext>(
                            "BuiltIn", "BuiltIn"));
        Shared::Utility::Locator::Instance()
            ->Register<Shared::Utility::Resource::Provider::IResourceProvider>(provider);
        Shared::Utility::Locator::Instance()->Register<Shared::UI::IPopupProvider>(popups);
        popups->Setup({1080, 1920}, 1, 1, 10);
        GamePopupTemplates::Register();
    }
    ~GamePopupTest() override
    {
        // Popups go first, while the locator and the resource provider are still there, and the
        // resource provider goes last.
        popups->Destroy();
        Shared::Utility::Locator::Instance()->Destroy();
        provider->Destroy();
    }

    std::shared_ptr<ResourceProvider> provider = ResourceProvider::Instance();
    std::shared_ptr<Shared::UI::PopupProvider> popups = Shared::UI::PopupProvider::Instance();
};

} // namespace

TEST_F(GamePopupTest, AMessagePopupClosesOnItsButtonThenRunsItsAction)
{
    int actions = 0;
    auto popup = MessagePopup::Show(MessagePopup::Kind::Error, "通信エラー", "もう一度", "リトライ",
                                    [&] { ++actions; });
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->Title(), "通信エラー");
    popup->Press();
    // The second press comes before any frame has run, when the popup is still closing. The count
    // of 1 below shows that it does not run the action again.
    popup->Press();
    loop.RunFrames(3);
    EXPECT_EQ(actions, 1);
    // The shared pointer held here keeps the C++ object alive, so it can still be asked after the
    // engine has destroyed it.
    EXPECT_TRUE(popup->IsDestroyed());
    EXPECT_FALSE(popups->HasPopup());
}

TEST_F(GamePopupTest, DecliningTheTermsClosesThePopupWithoutAnAgreement)
{
    auto terms = popups->Provide<ServiceTermsPopup>(ServiceTermsPopup::TemplatePath);
    ASSERT_TRUE(terms);
    int agreed = 0;
    // The subscription is made before the decline, so an agreement sent by mistake would be
    // counted.
    terms->OnAgree().Subscribe([&](const Engine::Unit&) { ++agreed; });
    terms->Decline();
    loop.RunFrames(3);
    EXPECT_TRUE(terms->IsClosed());
    EXPECT_EQ(agreed, 0);
    EXPECT_FALSE(popups->HasPopup());
}
