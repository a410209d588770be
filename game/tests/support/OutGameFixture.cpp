/*
 * Builds a small running game around an out-game screen and drives it by object name. The
 * constructor registers the scenes and opens "Screen", then puts the resource provider, popups and
 * scene connector into the shared locator. A test then presses objects, runs frames and reads back
 * texts or the active scene's name. Since these services are reached through shared instances, the
 * destructor tears them down.
 */
#include "game/tests/support/OutGameFixture.h"

#include "game/Popups/GamePopupTemplates.h"
#include "game/Scenes/InGameContext.h"
#include "game/Scenes/MapContext.h"
#include "game/Scenes/SceneNames.h"
#include "game/Scenes/TitleContext.h"

#include "app/SceneConnectProvider.h"
#include "shared/Resource/Provider/Core/BuiltinContext.h"
#include "shared/Resource/Provider/DebugLogResourceProviderView.h"
#include "shared/Utility/Locator.h"

#include "engine/Device/Screen.h"
#include "engine/Scenes/FindObjects.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

namespace Tessel::Testing
{

namespace
{
// Walks the components rather than the objects, so an object with several components is met
// several times. The first match wins when names are duplicated.
std::shared_ptr<Engine::GameObject> FindActive(const std::string& name)
{
    for (const auto& component : Engine::FindObjectsByType<Engine::Component>())
    {
        if (component->GameObject()->Name() == name)
        {
            return component->GameObject();
        }
    }
    return nullptr;
}

// The context type is fixed at compile time, so the lambda captures nothing. Map and Gacha share
// the MapContext recorder, which leaves the scene name to tell them apart.
template <typename TContext> void RegisterRecorded(const char* name)
{
    Engine::SceneManager::RegisterScene(
        name, [](Engine::Scene)
        { Engine::GameObject::Create("Starter")->AddComponent<ContextRecorder<TContext>>(); });
}
} // namespace

OutGameFixture::OutGameFixture()
{
    Engine::Screen::SetResolution(1080, 1920);
    Engine::SceneManager::RegisterScene("Screen", [](Engine::Scene) {});
    RegisterRecorded<MapContext>(SceneNames::Map);
    RegisterRecorded<MapContext>(SceneNames::Gacha);
    RegisterRecorded<TitleContext>(SceneNames::Title);
    RegisterRecorded<InGameContext>(SceneNames::InGame);
    Engine::SceneManager::LoadSceneAsync("Screen");
    // The load is asynchronous, so a frame is run before the services are set up.
    loop.RunFrame();

    using namespace Shared::Utility::Resource::Provider;
    provider->Setup(std::make_shared<DebugLogResourceProviderView>(),
                    std::make_shared<Core::BuiltinContext>("BuiltIn", "BuiltIn"));
    auto locator = Shared::Utility::Locator::Instance();
    locator->Register<IResourceProvider>(provider);
    locator->Register<Shared::UI::IPopupProvider>(popups);
    locator->Register<ZQ::SceneLoom::ISceneConnectProvider>(ZQ::SceneLoom::SceneConnectProvider::Instance());
    // The size matches the resolution set above; change both together.
    popups->Setup({1080, 1920}, 1, 1, 10);
    GamePopupTemplates::Register();
}

OutGameFixture::~OutGameFixture()
{
    popups->Destroy();
    ZQ::SceneLoom::SceneConnectProvider::Instance()->Destroy();
    Shared::Utility::Locator::Instance()->Destroy();
    provider->Destroy();
}

std::string OutGameFixture::ActiveSceneAfterFrames(int frames)
{
    loop.RunFrames(frames);
    return Engine::SceneManager::GetActiveScene().Name();
}

// The press goes to a screen position, not to the object itself. True therefore means only that
// the object was found, not that it reacted.
bool OutGameFixture::Click(const std::string& objectName)
{
    auto object = FindActive(objectName);
    if (!object)
    {
        return false;
    }
    const auto centre = Engine::ScreenRectOf(*object).Center();
    Engine::EventSystem::PointerDown(0, centre);
    Engine::EventSystem::PointerUp(0, centre);
    return true;
}

// A missing object, an object without a text and an empty text all give the same result.
std::string OutGameFixture::TextOf(const std::string& objectName)
{
    auto object = FindActive(objectName);
    auto text = object ? object->GetComponent<Engine::Text>() : nullptr;
    return text ? text->GetText() : "";
}

std::string OutGameFixture::LabelOf(const std::string& objectName)
{
    auto object = FindActive(objectName);
    auto text = object ? object->GetComponentInChildren<Engine::Text>() : nullptr;
    return text ? text->GetText() : "";
}

std::shared_ptr<Engine::GameObject> OutGameFixture::Find(const std::string& objectName)
{
    return FindActive(objectName);
}

} // namespace Tessel::Testing
