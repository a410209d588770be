#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
}

namespace Engine::detail
{

// What a Scene handle refers to. The scene owns its root objects, in the order they became
// roots, and lists every object of the scene (roots and descendants) in creation order, for
// the Awake pass of a load and for finding objects. Removing an object costs logarithmic
// time: it leaves a hole that is closed once holes outnumber the objects, so destroying
// thousands of objects in one frame stays linear.
struct SceneData
{
    std::string name;
    std::string path;
    int buildIndex = -1;
    bool isLoaded = false;
    bool isUnloaded = false;

    void AddRoot(const std::shared_ptr<GameObject>& root);
    void RemoveRoot(const GameObject& root);
    std::vector<std::shared_ptr<GameObject>> Roots() const;
    std::size_t RootCount() const { return _liveRoots; }

    void AddObject(GameObject& object);
    void RemoveObject(GameObject& object);
    // Every object in creation order.
    std::vector<GameObject*> Objects() const;
    // Calls the visitor for every object in creation order until it answers false; the
    // visitor must not add or remove objects.
    template <typename Visitor> void VisitObjects(const Visitor& visitor) const
    {
        for (const auto& listed : _objects)
        {
            if (listed.object && !visitor(*listed.object))
            {
                return;
            }
        }
    }

    // Drops every root and every listed object (the scene unloads).
    void Clear();

private:
    struct Root
    {
        std::uint64_t order;
        std::shared_ptr<GameObject> object;
    };
    struct Listed
    {
        std::uint64_t serial;
        GameObject* object;
    };

    std::vector<Root> _roots;
    std::uint64_t _nextRootOrder = 1;
    std::size_t _liveRoots = 0;
    std::vector<Listed> _objects;
    std::size_t _liveObjects = 0;
};

} // namespace Engine::detail
