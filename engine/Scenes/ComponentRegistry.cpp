/*
 * Maps type names to factories in one process-wide table and runs the matching factory on request.
 */
#include "engine/Scenes/ComponentRegistry.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Engine
{

ComponentRegistry& ComponentRegistry::Instance()
{
    // Built on the first call, so registrations made during static initialisation find it ready
    // whatever their order.
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Register(std::string typeName, Factory factory)
{
    // The name is copied, not moved, because the message below still needs it; on a duplicate the
    // first factory stays.
    if (!_factories.emplace(typeName, std::move(factory)).second)
    {
        throw std::logic_error(fmt::format("component type \"{}\" is already registered", typeName));
    }
}

bool ComponentRegistry::IsRegistered(std::string_view typeName) const
{
    return _factories.find(typeName) != _factories.end();
}

void ComponentRegistry::Create(std::string_view typeName, GameObject& object,
                               const nlohmann::json& properties) const
{
    auto found = _factories.find(typeName);
    if (found == _factories.end())
    {
        throw std::runtime_error(fmt::format("unknown component type \"{}\"", typeName));
    }
    found->second(object, properties);
}

void ComponentRegistry::Unregister(std::string_view typeName)
{
    // Erased through the iterator found; an unknown name does nothing.
    if (auto found = _factories.find(typeName); found != _factories.end())
    {
        _factories.erase(found);
    }
}

} // namespace Engine
