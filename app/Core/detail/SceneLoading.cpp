#include "app/Core/detail/SceneLoading.h"

#include "engine/Streams/EveryUpdate.h"

#include <stdexcept>

namespace ZQ::SceneLoom::Core::detail
{

std::shared_ptr<Engine::AsyncOperation> TryLoadScene(const std::string& name, Engine::LoadSceneMode mode)
{
    try
    {
        return Engine::SceneManager::LoadSceneAsync(name, mode);
    }
    catch (const std::invalid_argument&)
    {
        return nullptr;
    }
}

void TryUnloadScene(const Engine::Scene& scene)
{
    try
    {
        Engine::SceneManager::UnloadSceneAsync(scene);
    }
    catch (const std::invalid_argument&)
    {
    }
}

Engine::Disposable WhenSceneLoaded(std::string name, std::function<void(Engine::Scene)> onLoaded)
{
    return Engine::EveryUpdate()
        .Where([name](const long&) { return Engine::SceneManager::GetSceneByName(name).IsLoaded(); })
        .First()
        .Subscribe([name, onLoaded](const long&) { onLoaded(Engine::SceneManager::GetSceneByName(name)); });
}

} // namespace ZQ::SceneLoom::Core::detail
