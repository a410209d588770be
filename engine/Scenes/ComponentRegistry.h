#pragma once

#include "engine/Scenes/GameObject.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

// Makes components by type name, for object templates described in data (prefabs in bundles).
// A factory adds its component to the object and sets it up from the JSON properties of the
// description. Process-wide: libraries register their components once at start (main thread).
class ComponentRegistry
{
public:
    using Factory = std::function<void(GameObject& object, const nlohmann::json& properties)>;

    static ComponentRegistry& Instance();

    // Throws std::logic_error for a name already registered.
    void Register(std::string typeName, Factory factory);
    // Registers T under the name with a factory that only adds it (for components without properties).
    template <typename T> void Register(std::string typeName)
    {
        Register(std::move(typeName),
                 [](GameObject& object, const nlohmann::json&) { object.AddComponent<T>(); });
    }
    bool IsRegistered(std::string_view typeName) const;
    // Throws std::runtime_error naming the type when nothing is registered under it.
    void Create(std::string_view typeName, GameObject& object, const nlohmann::json& properties) const;
    void Unregister(std::string_view typeName);

private:
    std::map<std::string, Factory, std::less<>> _factories;
};

} // namespace Engine
