#include "shared/Extension/IntegerExtension.h"

#include <bit>
#include <cstdint>

namespace Shared::Extension
{

bool IntegerExtension::HasFlag(int filter, int index)
{
    const auto bits = static_cast<std::uint32_t>(filter);
    // The text of 0 is "0": one digit long.
    const int length = bits == 0 ? 1 : std::bit_width(bits);
    if (index < 0 || index >= length)
    {
        return false;
    }
    return (bits >> index) & 1u;
}

} // namespace Shared::Extension
