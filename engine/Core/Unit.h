#pragma once

namespace Engine
{

// The value of a stream or task that carries no value.
struct Unit
{
    bool operator==(const Unit&) const = default;
};

} // namespace Engine
