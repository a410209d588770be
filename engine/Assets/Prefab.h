#pragma once

#include "engine/Scenes/GameObject.h"
#include "engine/Scenes/Object.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine
{

// Fills in a copy of a template: adds components and children to its root object.
using PrefabBuilder = std::function<void(const std::shared_ptr<GameObject>& root)>;

// An object template ("prefab"): a named recipe registered in code (Resources::RegisterPrefab)
// from which copies are made. Main thread only.
class Prefab final : public Object
{
public:
    Prefab(std::string name, PrefabBuilder builder) : Object(std::move(name)), _builder(std::move(builder)) {}

    // Makes a copy named after the template: a child of the parent, or a new root object of
    // the scene being loaded (else the active one). The builder runs on an inactive root; the
    // root is then activated, so every component of the copy is in place before the first
    // Awake runs (when the copy is active in a loaded scene). Throws std::logic_error where
    // GameObject::Create does; an exception of the builder destroys the copy and propagates.
    std::shared_ptr<GameObject> Instantiate(const std::shared_ptr<GameObject>& parent = nullptr) const;

private:
    PrefabBuilder _builder;
};

} // namespace Engine
