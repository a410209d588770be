/*
 * Forwards game code's calls to the current instances: quit requests go to the frame loop, while
 * pause state and both kinds of listener live in the scene world, so this class holds no state
 * itself.
 */
#include "engine/Core/Application.h"

#include "engine/Core/FrameLoop.h"
#include "engine/Scenes/detail/SceneWorld.h"

namespace Engine
{

void Application::Quit()
{
    FrameLoop::Current().RequestQuit();
}

void Application::SetPaused(bool paused)
{
    detail::SceneWorld::Current().SetPaused(paused);
}

bool Application::IsPaused()
{
    return detail::SceneWorld::Current().IsPaused();
}

Disposable Application::AddPauseListener(std::function<void(bool)> listener)
{
    return detail::SceneWorld::Current().AddPauseListener(std::move(listener));
}

Disposable Application::AddQuitListener(std::function<void()> listener)
{
    return detail::SceneWorld::Current().AddQuitListener(std::move(listener));
}

} // namespace Engine
