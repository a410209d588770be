#pragma once

#include "engine/Assets/Prefab.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace Engine
{

// An object template described in JSON, the form prefabs take in bundles:
//   {"name": "Root", "active": true,
//    "components": [{"type": "Button", "properties": {...}}],
//    "children": [{"name": "Label", ...}]}
// Every key is optional ("name" defaults to the template's name, "active" of a child to true;
// the root of a copy is always active). Components are made through the ComponentRegistry when
// a copy is instantiated.
class PrefabDescription
{
public:
    static constexpr int MaxDepth = 64;
    static constexpr std::size_t MaxObjects = 10000;

    // Checks the shape (objects, arrays and strings where they belong, at most MaxDepth levels
    // and MaxObjects objects) and makes the template. Throws std::runtime_error naming the
    // template for a description it cannot use; an unregistered component type is an error of
    // Instantiate, since components may be registered after the template was read.
    static std::shared_ptr<Prefab> Parse(std::string name, const nlohmann::json& description);
};

} // namespace Engine
