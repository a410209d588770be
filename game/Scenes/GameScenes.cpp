/*
 * Ties each scene name to a function that fills the scene, which does no more than create a
 * "Starter" object with that scene's starter component. Splash and title have starter classes of
 * their own. Map, gacha and in-game share the GameSceneStarter template, which is given the
 * function that builds the screen and calls it only when the start-up has succeeded.
 */
#include "game/Scenes/GameScenes.h"

#include "game/Gacha/GachaView.h"
#include "game/InGame/InGameScene.h"
#include "game/Map/MapView.h"
#include "game/Popups/GamePopupTemplates.h"
#include "game/Scenes/GameSceneStarter.h"
#include "game/Scenes/InGameContext.h"
#include "game/Scenes/MapContext.h"
#include "game/Scenes/SceneNames.h"
#include "game/Scenes/SplashSceneStarter.h"
#include "game/Title/TitleSceneStarter.h"

#include "engine/Scenes/SceneManager.h"

namespace Tessel
{

namespace
{

// A scene whose starter builds the content once the initialise phase has completed.
template <typename TContext>
void RegisterGameScene(const char* name, typename GameSceneStarter<TContext>::BuildContent build)
{
    // The builder is captured by value because the registered function outlives this call.
    Engine::SceneManager::RegisterScene(
        name, [build](Engine::Scene)
        { Engine::GameObject::Create("Starter")->AddComponent<GameSceneStarter<TContext>>(build); });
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
    RegisterGameScene<MapContext>(SceneNames::Map,
                                  [](Engine::GameObject&, const std::shared_ptr<MapContext>& context)
                                  { MapView::Build(*context); });
    // GameSceneStarter needs a context type and MapContext fills that place; the gacha builder
    // ignores it.
    RegisterGameScene<MapContext>(SceneNames::Gacha,
                                  [](Engine::GameObject&, const std::shared_ptr<MapContext>&)
                                  { GachaView::Build(); });
    RegisterGameScene<InGameContext>(SceneNames::InGame, &InGameScene::Build);
}

} // namespace Tessel
