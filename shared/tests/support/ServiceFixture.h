#pragma once

#include "shared/Audio/AudioMixerOperator.h"
#include "shared/Resource/Provider/Core/BuiltinContext.h"
#include "shared/Resource/Provider/DebugLogResourceProviderView.h"
#include "shared/Resource/Provider/ResourceProvider.h"
#include "shared/UI/PopupProvider.h"
#include "shared/Utility/Locator.h"

#include "engine/Scenes/SceneManager.h"
#include "engine/tests/support/LoopFixture.h"

// A frame loop with an active scene "Main" and the built-in resource provider registered in
// the locator; the process-wide services the shared utilities make are let go of before the
// loop ends.
class ServiceFixture : public LoopFixture
{
protected:
    ServiceFixture()
    {
        namespace Provider = Shared::Utility::Resource::Provider;
        mainScene = Engine::SceneManager::CreateScene("Main");
        auto provider = Provider::ResourceProvider::Instance();
        provider->Setup(std::make_shared<Provider::DebugLogResourceProviderView>(),
                        std::make_shared<Provider::Core::BuiltinContext>("", ""));
        Shared::Utility::Locator::Instance()->Register<Provider::IResourceProvider>(provider);
    }
    ~ServiceFixture() override
    {
        Shared::Audio::AudioMixerOperator::Instance()->Destroy();
        Shared::UI::PopupProvider::Instance()->Destroy();
        Shared::Utility::Resource::Provider::ResourceProvider::Instance()->Destroy();
        Shared::Utility::Locator::Instance()->Destroy();
    }

    Engine::Scene mainScene;
};
