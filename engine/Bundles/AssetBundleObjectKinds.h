#pragma once

#include "engine/Core/TypeId.h"
#include "engine/Scenes/Object.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Engine
{

// The object types a bundle can hold, by the type name its index gives: how each one is read
// from its bytes and which C++ type it becomes.
class AssetBundleObjectKinds
{
public:
    // The C++ type of a type name, or nothing for a name the engine does not know.
    static std::optional<TypeId> TypeOf(std::string_view typeName);
    // Throws std::runtime_error for an unknown type name or bytes that are not of the type.
    static std::shared_ptr<Object> Read(std::string_view typeName, std::string name,
                                        std::span<const std::uint8_t> bytes);
    // Whether an object of the type name answers a load asked for the type.
    static bool Matches(std::string_view typeName, TypeId asked);
};

} // namespace Engine
