#pragma once

#include <cstdint>

namespace ZQ::Vantor
{

// The store platform of a build.
enum class PlatformId : std::int32_t
{
    Apple = 1,
    Google = 2,
};

} // namespace ZQ::Vantor
