/*
 * Walks the loaded scenes and hands the components of active objects to a visitor until it returns
 * false.
 */
#include "engine/Scenes/FindObjects.h"

#include "engine/Scenes/GameObject.h"
#include "engine/Scenes/detail/SceneWorld.h"

namespace Engine::detail
{

void VisitActiveComponents(const std::function<bool(const std::shared_ptr<Component>&)>& visitor)
{
    for (const auto& scene : SceneWorld::Current().Scenes())
    {
        bool searching = true;
        scene->VisitObjects(
            [&](const GameObject& object)
            {
                if (object.ActiveInHierarchy())
                {
                    for (const auto& component : object.Components())
                    {
                        if (!visitor(component))
                        {
                            // The stop has to leave nested loops: break ends the components, the
                            // lambda returns the flag to the object walk, and the check below ends
                            // the scenes.
                            searching = false;
                            break;
                        }
                    }
                }
                return searching;
            });
        if (!searching)
        {
            return;
        }
    }
}

} // namespace Engine::detail
