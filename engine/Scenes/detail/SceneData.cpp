#include "engine/Scenes/detail/SceneData.h"

#include "engine/Scenes/GameObject.h"

#include <algorithm>

namespace Engine::detail
{

void SceneData::AddObject(GameObject& object)
{
    auto at = std::upper_bound(objects.begin(), objects.end(), object._serial,
                               [](std::uint64_t serial, const GameObject* other)
                               { return serial < other->_serial; });
    objects.insert(at, &object);
}

void SceneData::RemoveObject(GameObject& object)
{
    std::erase(objects, &object);
}

void SceneData::RemoveRoot(const GameObject& object)
{
    std::erase_if(roots, [&](const std::shared_ptr<GameObject>& root) { return root.get() == &object; });
}

} // namespace Engine::detail
