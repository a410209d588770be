#pragma once

#include "engine/Scenes/AsyncOperation.h"
#include "engine/Streams/Disposable.h"
#include "engine/Scenes/Scene.h"
#include "engine/Scenes/SceneManager.h"

#include <functional>
#include <memory>
#include <string>

namespace ZQ::SceneLoom::Core::detail
{

// Asks the engine to load the scene. A name it cannot load is the engine's failure, which it
// logs; the answer is then empty and the caller goes on.
std::shared_ptr<Engine::AsyncOperation> TryLoadScene(const std::string& name, Engine::LoadSceneMode mode);

// Asks the engine to unload the scene; one that is no longer loaded is logged by the engine.
void TryUnloadScene(const Engine::Scene& scene);

// Checks once per frame, in the Update phase from the next frame on, and on the first frame
// on which the scene of that name is loaded calls onLoaded with it, once.
Engine::Disposable WhenSceneLoaded(std::string name, std::function<void(Engine::Scene)> onLoaded);

} // namespace ZQ::SceneLoom::Core::detail
