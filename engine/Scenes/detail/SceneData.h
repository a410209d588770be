#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
}

namespace Engine::detail
{

// What a Scene handle refers to. The scene owns its root objects; `objects` lists every
// object of the scene (roots and descendants) in creation order, for the Awake pass of a
// load and for finding objects.
struct SceneData
{
    std::string name;
    std::string path;
    int buildIndex = -1;
    bool isLoaded = false;
    bool isUnloaded = false;
    std::vector<std::shared_ptr<GameObject>> roots;
    std::vector<GameObject*> objects;

    void AddObject(GameObject& object);
    void RemoveObject(GameObject& object);
    void RemoveRoot(const GameObject& object);
};

} // namespace Engine::detail
