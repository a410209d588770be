/*
 * Turns a JSON description into a template in two stages. Parse first runs Check over the whole
 * tree, so that Build, which runs later for each copy, can read names, flags and arrays without
 * testing their types again. The builder captures the description by value and so does not depend
 * on the caller's JSON staying alive.
 */
#include "engine/Assets/PrefabDescription.h"

#include "engine/Scenes/ComponentRegistry.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Engine
{

namespace
{
// Recurses depth first. The objects counter is one variable shared by reference through the
// recursion, so it limits the whole tree and not a single branch.
void Check(const std::string& prefab, const nlohmann::json& node, int depth, std::size_t& objects)
{
    auto fail = [&prefab](const std::string& why)
    { throw std::runtime_error(fmt::format("prefab \"{}\": {}", prefab, why)); };
    // Tested before going further down, which bounds the recursion here and, for the same tree, in
    // Build.
    if (depth > PrefabDescription::MaxDepth)
    {
        fail("objects nested too deeply");
    }
    if (++objects > PrefabDescription::MaxObjects)
    {
        fail("too many objects");
    }
    if (!node.is_object())
    {
        fail("an object description is not a JSON object");
    }
    // On a const node operator[] requires the key to exist, so contains is asked first.
    if (node.contains("name") && !node["name"].is_string())
    {
        fail("\"name\" is not a string");
    }
    if (node.contains("active") && !node["active"].is_boolean())
    {
        fail("\"active\" is not true or false");
    }
    if (node.contains("components"))
    {
        if (!node["components"].is_array())
        {
            fail("\"components\" is not an array");
        }
        for (const auto& component : node["components"])
        {
            if (!component.is_object() || !component.contains("type") || !component["type"].is_string())
            {
                fail("a component has no \"type\"");
            }
        }
    }
    if (node.contains("children"))
    {
        if (!node["children"].is_array())
        {
            fail("\"children\" is not an array");
        }
        for (const auto& child : node["children"])
        {
            Check(prefab, child, depth + 1, objects);
        }
    }
}

void Build(GameObject& object, const nlohmann::json& node)
{
    for (const auto& component : node.value("components", nlohmann::json::array()))
    {
        ComponentRegistry::Instance().Create(component["type"].get<std::string>(), object,
                                             component.value("properties", nlohmann::json::object()));
    }
    // Create takes the parent as a shared_ptr, so the object must already be owned by one.
    auto self = std::static_pointer_cast<GameObject>(object.shared_from_this());
    for (const auto& childNode : node.value("children", nlohmann::json::array()))
    {
        auto child = GameObject::Create(childNode.value("name", std::string("GameObject")), self);
        Build(*child, childNode);
        // Set after the child's own subtree is built, so its components and children are in place
        // by then.
        child->SetActive(childNode.value("active", true));
    }
}
} // namespace

std::shared_ptr<Prefab> PrefabDescription::Parse(std::string name, const nlohmann::json& description)
{
    std::size_t objects = 0;
    Check(name, description, 0, objects);
    // A "name" key in the root wins over the given name, which still labels the errors of Check.
    auto rootName = description.value("name", name);
    return std::make_shared<Prefab>(std::move(rootName),
                                    [description](const std::shared_ptr<GameObject>& root)
                                    { Build(*root, description); });
}

} // namespace Engine
