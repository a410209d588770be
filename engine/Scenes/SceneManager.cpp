#include "engine/Scenes/SceneManager.h"

#include "engine/Scenes/detail/SceneWorld.h"

namespace Engine
{

namespace
{
detail::SceneWorld& World()
{
    return detail::SceneWorld::Current();
}

// The loaded scenes as game code counts them: without the one kept across loads.
std::vector<std::shared_ptr<detail::SceneData>> CountedScenes()
{
    std::vector<std::shared_ptr<detail::SceneData>> scenes;
    auto kept = World().KeptScene();
    for (const auto& scene : World().Scenes())
    {
        if (scene != kept)
        {
            scenes.push_back(scene);
        }
    }
    return scenes;
}
} // namespace

void SceneManager::RegisterScene(std::string path, SceneBuilder builder)
{
    World().RegisterScene(std::move(path), std::move(builder));
}

int SceneManager::SceneCountInBuildSettings()
{
    return World().BuildCount();
}

std::string SceneManager::GetScenePathByBuildIndex(int index)
{
    return World().BuildPath(index);
}

Scene SceneManager::GetSceneByBuildIndex(int index)
{
    for (const auto& scene : World().Scenes())
    {
        if (index >= 0 && scene->buildIndex == index)
        {
            return Scene(scene);
        }
    }
    return Scene();
}

Scene SceneManager::GetSceneByName(std::string_view name)
{
    return Scene(World().FindLoaded(name));
}

int SceneManager::SceneCount()
{
    return static_cast<int>(CountedScenes().size());
}

Scene SceneManager::GetSceneAt(int index)
{
    auto scenes = CountedScenes();
    return index >= 0 && index < static_cast<int>(scenes.size()) ? Scene(scenes[index]) : Scene();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode)
{
    return World().RequestLoad(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name)
{
    return World().RequestUnload(World().FindLoaded(name), name);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const Scene& scene)
{
    return World().RequestUnload(scene.Data(), scene.Name());
}

Scene SceneManager::CreateScene(std::string name)
{
    return Scene(World().CreateScene(std::move(name)));
}

Scene SceneManager::GetActiveScene()
{
    return Scene(World().Active());
}

bool SceneManager::SetActiveScene(const Scene& scene)
{
    return World().SetActive(scene.Data());
}

Disposable SceneManager::AddSceneUnloaded(std::function<void(Scene)> handler)
{
    return World().AddSceneUnloaded(std::move(handler));
}

} // namespace Engine
