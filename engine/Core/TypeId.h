#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <typeinfo>

namespace Engine
{

// The runtime identity of a C++ type: comparable, hashable and with a readable name. Used as
// the key of type-indexed tables (the locator, engine services) and by loaders that are asked
// for an object of a type they only know at run time.
class TypeId
{
public:
    explicit TypeId(const std::type_info& info) : _info(&info) {}

    template <typename T> static TypeId Of() { return TypeId(typeid(T)); }

    // The qualified name as written in code, e.g. "Tessel::TitleContext".
    std::string Name() const;
    // The name without its namespaces or enclosing classes, e.g. "TitleContext".
    std::string SimpleName() const;
    std::size_t Hash() const { return _info->hash_code(); }

    bool operator==(const TypeId& other) const { return *_info == *other._info; }
    bool operator<(const TypeId& other) const { return _info->before(*other._info); }

private:
    const std::type_info* _info;
};

} // namespace Engine

template <> struct std::hash<Engine::TypeId>
{
    std::size_t operator()(const Engine::TypeId& id) const noexcept { return id.Hash(); }
};
