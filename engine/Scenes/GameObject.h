#pragma once

#include "engine/Scenes/Component.h"
#include "engine/Scenes/Object.h"
#include "engine/Scenes/Scene.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine
{

namespace detail
{
struct SceneData;
class SceneWorld;
} // namespace detail

// An object in a scene: a name, an active flag, a parent and children, and components. A
// scene owns its root objects, an object owns its children and components; Destroy takes
// the whole subtree at the end of the frame. Objects are active in the hierarchy when they
// and all their parents are active; only those wake, update and are found. Main thread only.
class GameObject final : public Object
{
    struct PassKey
    {
        explicit PassKey() = default;
    };

public:
    GameObject(PassKey, std::string name);
    ~GameObject() override;

    // A new root object in the scene being loaded right now (from a scene builder or an
    // Awake during the load), else in the active scene. Throws std::logic_error when there
    // is no scene to create it in.
    static std::shared_ptr<GameObject> Create(std::string name);
    // A new child of the parent, in the parent's scene. Throws std::logic_error for a
    // destroyed parent.
    static std::shared_ptr<GameObject> Create(std::string name, const std::shared_ptr<GameObject>& parent);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // The layer cameras cull by (see LayerMask); 0, "Default", for a new object.
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    std::shared_ptr<GameObject> Parent() const;
    // Moves the object under the parent (into the parent's scene), or to the roots of its
    // scene with an empty parent. Throws std::logic_error when the parent is the object
    // itself or one of its descendants.
    void SetParent(const std::shared_ptr<GameObject>& parent);
    const std::vector<std::shared_ptr<GameObject>>& Children() const { return _children; }
    Scene GetScene() const;

    // Adds a component made from the arguments. It wakes at once when this object is active
    // in a loaded scene. Throws std::logic_error on a destroyed object.
    template <typename T, typename... Args> std::shared_ptr<T> AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        Attach(component);
        return component;
    }

    // The first component that is a T (T may be an interface), or empty.
    template <typename T> std::shared_ptr<T> GetComponent() const
    {
        for (const auto& component : _components)
        {
            if (auto match = std::dynamic_pointer_cast<T>(component))
            {
                return match;
            }
        }
        return nullptr;
    }

    template <typename T> std::vector<std::shared_ptr<T>> GetComponents() const
    {
        std::vector<std::shared_ptr<T>> matches;
        for (const auto& component : _components)
        {
            if (auto match = std::dynamic_pointer_cast<T>(component))
            {
                matches.push_back(std::move(match));
            }
        }
        return matches;
    }

    // The first T on this object or its descendants, depth first, looking only at objects
    // active in the hierarchy unless includeInactive.
    template <typename T> std::shared_ptr<T> GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !_activeInHierarchy)
        {
            return nullptr;
        }
        if (auto match = GetComponent<T>())
        {
            return match;
        }
        for (const auto& child : _children)
        {
            if (auto match = child->GetComponentInChildren<T>(includeInactive))
            {
                return match;
            }
        }
        return nullptr;
    }

    const std::vector<std::shared_ptr<Component>>& Components() const { return _components; }

private:
    friend class Component;
    friend struct detail::SceneData;
    friend class detail::SceneWorld;
    friend void DontDestroyOnLoad(GameObject& object);

    void ScheduleDestroy() override;
    void Attach(const std::shared_ptr<Component>& component);
    std::shared_ptr<GameObject> Self();
    void PlaceUnder(GameObject* parent, const std::shared_ptr<detail::SceneData>& scene);
    void MoveToScene(const std::shared_ptr<detail::SceneData>& scene);
    // Recomputes ActiveInHierarchy for the subtree and wakes, enables or disables components.
    void RefreshHierarchy();
    void WakeComponents();
    // Runs the subtree's OnDisable/OnDestroy, ends its routines and marks it destroyed; the
    // caller unlinks this object from its parent or scene.
    void DestroyTree();
    void DestroyNow();
    void RemoveComponent(Component& component);

    std::uint64_t _serial = 0;
    int _layer = 0;
    // Where the object stands among its scene's roots, while it is one.
    std::uint64_t _rootOrder = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroying = false;
    GameObject* _parent = nullptr;
    std::weak_ptr<detail::SceneData> _scene;
    std::vector<std::shared_ptr<GameObject>> _children;
    std::vector<std::shared_ptr<Component>> _components;
};

// Moves a root object (with its subtree) to the scene that is never unloaded. A component
// stands for its object. Objects that are not roots are left where they are, with a warning.
void DontDestroyOnLoad(GameObject& object);
void DontDestroyOnLoad(Component& component);

} // namespace Engine
