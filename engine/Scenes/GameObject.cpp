/*
 * Builds and changes the object tree and keeps scene membership, active flags and component waking
 * in step with it. Links are changed first; RefreshHierarchy then recomputes the flags from the
 * top down and lets components wake, enable or disable. Destruction runs DestroyTree over the
 * subtree, and DestroyNow then unlinks the top object from its parent or scene. Shared pointers
 * own downwards, while _parent is a raw pointer back up and must follow every change of link.
 */
#include "engine/Scenes/GameObject.h"

#include "engine/Log/Log.h"
#include "engine/Scenes/detail/SceneData.h"
#include "engine/Scenes/detail/SceneWorld.h"

#include <fmt/format.h>

namespace Engine
{

GameObject::GameObject(PassKey, std::string name) : Object(std::move(name)) {}

GameObject::~GameObject() = default;

std::shared_ptr<GameObject> GameObject::Create(std::string name)
{
    auto& world = detail::SceneWorld::Current();
    // Asked for before the name is moved into the object on the next line.
    auto scene = world.CreationScene(name);
    auto object = std::make_shared<GameObject>(PassKey{}, std::move(name));
    object->_serial = world.NextObjectSerial();
    object->PlaceUnder(nullptr, scene);
    return object;
}

std::shared_ptr<GameObject> GameObject::Create(std::string name, const std::shared_ptr<GameObject>& parent)
{
    if (!parent)
    {
        return Create(std::move(name));
    }
    if (parent->IsDestroyed() || parent->_destroying)
    {
        throw std::logic_error(
            fmt::format("GameObject: cannot create \"{}\" under the destroyed \"{}\"", name, parent->Name()));
    }
    auto object = std::make_shared<GameObject>(PassKey{}, std::move(name));
    object->_serial = detail::SceneWorld::Current().NextObjectSerial();
    object->PlaceUnder(parent.get(), parent->_scene.lock());
    return object;
}

void GameObject::PlaceUnder(GameObject* parent, const std::shared_ptr<detail::SceneData>& scene)
{
    _parent = parent;
    if (parent)
    {
        parent->_children.push_back(Self());
    }
    else
    {
        scene->AddRoot(Self());
    }
    _scene = scene;
    scene->AddObject(*this);
    // A new object has no components or children yet, so setting the flag is enough and no
    // handlers need to run.
    _activeInHierarchy = _activeSelf && (!_parent || _parent->_activeInHierarchy);
}

std::shared_ptr<GameObject> GameObject::Self()
{
    return std::static_pointer_cast<GameObject>(shared_from_this());
}

void GameObject::SetActive(bool active)
{
    if (_activeSelf == active)
    {
        return;
    }
    _activeSelf = active;
    RefreshHierarchy();
}

std::shared_ptr<GameObject> GameObject::Parent() const
{
    return _parent ? _parent->Self() : nullptr;
}

void GameObject::SetParent(const std::shared_ptr<GameObject>& parent)
{
    if (parent.get() == _parent)
    {
        return;
    }
    if (IsDestroyed() || _destroying || (parent && (parent->IsDestroyed() || parent->_destroying)))
    {
        throw std::logic_error(
            fmt::format("GameObject: cannot move \"{}\": a destroyed object takes part", Name()));
    }
    // Walks up from the new parent to the root. With A over B over C, moving A under C visits C, B
    // and then A, and throws before any link has changed.
    for (auto* ancestor = parent.get(); ancestor; ancestor = ancestor->_parent)
    {
        if (ancestor == this)
        {
            throw std::logic_error(fmt::format(
                "GameObject: \"{}\" cannot become a child of itself or of its descendant", Name()));
        }
    }
    // Keeps the object alive while it is in neither list: the entry removed below may be the last
    // one owning it.
    auto self = Self();
    auto oldScene = _scene.lock();
    if (_parent)
    {
        std::erase(_parent->_children, self);
    }
    else
    {
        oldScene->RemoveRoot(*this);
    }
    auto scene = parent ? parent->_scene.lock() : oldScene;
    _parent = parent.get();
    if (parent)
    {
        parent->_children.push_back(self);
    }
    else
    {
        scene->AddRoot(self);
    }
    if (scene != oldScene)
    {
        MoveToScene(scene);
    }
    // Comes last because it runs handlers, which must see the finished links and the new scene.
    RefreshHierarchy();
}

void GameObject::MoveToScene(const std::shared_ptr<detail::SceneData>& scene)
{
    // Taken off the old scene's list before _scene is replaced, since that is the way back to it.
    if (auto old = _scene.lock())
    {
        old->RemoveObject(*this);
    }
    _scene = scene;
    scene->AddObject(*this);
    for (const auto& child : _children)
    {
        child->MoveToScene(scene);
    }
}

Scene GameObject::GetScene() const
{
    return Scene(_scene.lock());
}

void GameObject::Attach(const std::shared_ptr<Component>& component)
{
    if (IsDestroyed() || _destroying)
    {
        throw std::logic_error(
            fmt::format("GameObject: cannot add a component to the destroyed \"{}\"", Name()));
    }
    component->Attach(*this);
    // Stored before waking: WakeComponents goes through this list, and an Awake can already find
    // its own component with GetComponent.
    _components.push_back(component);
    WakeComponents();
}

void GameObject::RefreshHierarchy()
{
    if (IsDestroyed())
    {
        return;
    }
    // Reads the parent's flag, so a parent must be refreshed before its children. SetActive(true)
    // under an inactive parent sets _activeSelf but leaves this false.
    _activeInHierarchy = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    // Wake ends in RefreshLive itself, so for components woken here the loop below normally finds
    // no change.
    WakeComponents();
    // Handlers may add or move objects: work on copies.
    auto components = _components;
    for (const auto& component : components)
    {
        component->RefreshLive();
    }
    auto children = _children;
    for (const auto& child : children)
    {
        child->RefreshHierarchy();
    }
}

void GameObject::WakeComponents()
{
    auto components = _components;
    for (const auto& component : components)
    {
        auto scene = _scene.lock();
        // Checked for each component: an Awake may deactivate or destroy its object.
        if (!component->_awoken && _activeInHierarchy && !_destroying && scene && scene->isLoaded)
        {
            component->Wake();
        }
    }
}

void GameObject::ScheduleDestroy()
{
    detail::SceneWorld::Current().ScheduleDestroy(shared_from_this());
}

void GameObject::DestroyTree()
{
    if (IsDestroyed() || _destroying)
    {
        return;
    }
    // Set before any handler runs: from here on adding components or children and reparenting
    // throw, and a nested DestroyTree returns at once.
    _destroying = true;
    auto self = Self();
    auto components = _components;
    for (const auto& component : components)
    {
        component->DestroyNow();
    }
    // Children go after the object's own components, so a parent's OnDestroy runs before those of
    // its descendants.
    auto children = _children;
    for (const auto& child : children)
    {
        child->DestroyTree();
    }
    _components.clear();
    _children.clear();
    auto scene = _scene.lock();
    // An unloading scene drops its whole list at once.
    if (scene && scene->isLoaded)
    {
        scene->RemoveObject(*this);
    }
    _parent = nullptr;
    MarkDestroyed();
}

void GameObject::DestroyNow()
{
    auto self = Self();
    // Parent and scene are read first because DestroyTree clears _parent, and the unlinking below
    // needs them.
    auto* parent = _parent;
    auto scene = _scene.lock();
    DestroyTree();
    if (parent)
    {
        std::erase(parent->_children, self);
    }
    else if (scene)
    {
        scene->RemoveRoot(*this);
    }
}

void GameObject::RemoveComponent(Component& component)
{
    // Keeps the component alive through its handlers and the erase, which may drop the last other
    // reference.
    auto keep = component.shared_from_this();
    component.DestroyNow();
    std::erase_if(_components, [&](const std::shared_ptr<Component>& c) { return c.get() == &component; });
}

void DontDestroyOnLoad(GameObject& object)
{
    if (object.IsDestroyed() || object._destroying)
    {
        return;
    }
    if (object._parent)
    {
        Log::Warning(fmt::format(
            "DontDestroyOnLoad: \"{}\" is not a root object; only root objects are kept across scene loads",
            object.Name()));
        return;
    }
    auto kept = detail::SceneWorld::Current().EnsureKeptScene();
    auto scene = object._scene.lock();
    if (scene == kept)
    {
        return;
    }
    // Holds the object between leaving the old scene's roots and joining the new ones.
    auto self = object.Self();
    if (scene)
    {
        scene->RemoveRoot(object);
    }
    kept->AddRoot(self);
    object.MoveToScene(kept);
    // Waking depends on the scene being loaded, so components still asleep in the old scene may
    // wake after the move.
    object.RefreshHierarchy();
}

void DontDestroyOnLoad(Component& component)
{
    if (auto object = component.GameObject())
    {
        DontDestroyOnLoad(*object);
    }
}

} // namespace Engine
