#pragma once

#include <cstdint>

namespace Engine
{

// Names a routine started on a component, for StopCoroutine. An empty handle names none.
class Coroutine
{
public:
    Coroutine() = default;
    explicit Coroutine(std::uint64_t id) : _id(id) {}

    bool IsValid() const { return _id != 0; }
    std::uint64_t Id() const { return _id; }
    bool operator==(const Coroutine&) const = default;

private:
    std::uint64_t _id = 0;
};

} // namespace Engine
