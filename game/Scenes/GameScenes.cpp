#include "game/Scenes/GameScenes.h"

#include "game/InGame/InGameScene.h"
#include "game/Popups/GamePopupTemplates.h"
#include "game/Scenes/GameCanvas.h"
#include "game/Scenes/GameSceneStarter.h"
#include "game/Scenes/InGameContext.h"
#include "game/Scenes/MapContext.h"
#include "game/Scenes/SceneNames.h"
#include "game/Scenes/SplashSceneStarter.h"
#include "game/Title/TitleSceneStarter.h"

#include "engine/Scenes/SceneManager.h"
#include "engine/UI/UiFactory.h"

namespace Tessel
{

namespace
{

// A plain screen naming the scene.
template <typename TContext> void RegisterPlainScene(const char* name)
{
    Engine::SceneManager::RegisterScene(
        name,
        [name](Engine::Scene)
        {
            Engine::GameObject::Create("Starter")->AddComponent<GameSceneStarter<TContext>>(
                [name](Engine::GameObject&, const std::shared_ptr<TContext>&)
                {
                    auto canvas = GameCanvas::Create(std::string(name) + "View");
                    Engine::UiFactory::AddImage(Engine::UiFactory::CreateStretched("Background", canvas),
                                                Engine::Color::FromBytes(220, 240, 255));
                    Engine::UiFactory::AddText(
                        Engine::UiFactory::Create("Name", canvas, {0.5f, 0.5f}, {0, 0}, {900, 200}), name,
                        72);
                });
        });
}

} // namespace

void GameScenes::Register()
{
    GamePopupTemplates::Register();
    Engine::SceneManager::RegisterScene(
        SceneNames::Splash,
        [](Engine::Scene) { Engine::GameObject::Create("Starter")->AddComponent<SplashSceneStarter>(); });
    Engine::SceneManager::RegisterScene(
        SceneNames::Title,
        [](Engine::Scene) { Engine::GameObject::Create("Starter")->AddComponent<TitleSceneStarter>(); });
    RegisterPlainScene<MapContext>(SceneNames::Map);
    RegisterPlainScene<MapContext>(SceneNames::Gacha);
    InGameScene::Register();
}

} // namespace Tessel
