#include "engine/Scenes/FindObjects.h"

#include "engine/Scenes/GameObject.h"
#include "engine/Scenes/detail/SceneWorld.h"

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
                    return;
                }
            }
        }
    }
}

} // namespace Engine::detail
