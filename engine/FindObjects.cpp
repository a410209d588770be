/*
 * Hands the components of active objects to a visitor, scene by scene, until it returns false.
 * Only the object's active state is tested, not any state of the component.
 */
#include "engine/FindObjects.h"

#include "engine/GameObject.h"
#include "engine/detail/SceneWorld.h"

namespace Engine::detail
{

void VisitActiveComponents(const std::function<bool(const std::shared_ptr<Component>&)>& visitor)
{
    for (const auto& scene : SceneWorld::Current().Scenes())
    {
        for (const auto* object : scene->objects)
        {
            if (!object->ActiveInHierarchy())
            {
                continue;
            }
            for (const auto& component : object->Components())
            {
                if (!visitor(component))
                {
                    // Ends the whole walk, not just this object's components.
                    return;
                }
            }
        }
    }
}

} // namespace Engine::detail
