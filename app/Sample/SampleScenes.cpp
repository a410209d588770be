/*
 * Registers the build functions of the sample's two scenes, each of which creates a root object
 * and adds the scene's starter.
 */
#include "app/Sample/SampleScenes.h"

#include "app/Sample/SampleSceneAStarter.h"
#include "app/Sample/SampleSceneAView.h"
#include "app/Sample/SampleSceneBStarter.h"

#include "engine/Scenes/GameObject.h"
#include "engine/Scenes/SceneManager.h"

namespace ZQ::SceneLoom::Sample
{

void RegisterSampleScenes()
{
    // The name to connect to is the file name alone: "Sample/SceneA.scene" is reached as "SceneA".
    Engine::SceneManager::RegisterScene("Sample/SceneA.scene",
                                        [](Engine::Scene)
                                        {
                                            auto root = Engine::GameObject::Create("SceneA");
                                            auto view = root->AddComponent<SampleSceneAView>();
                                            // The starter's constructor takes the view, so the
                                            // view is added first.
                                            root->AddComponent<SampleSceneAStarter>(view);
                                        });
    Engine::SceneManager::RegisterScene(
        "Sample/SceneB.scene",
        [](Engine::Scene) { Engine::GameObject::Create("SceneB")->AddComponent<SampleSceneBStarter>(); });
}

} // namespace ZQ::SceneLoom::Sample
