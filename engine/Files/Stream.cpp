/*
 * Holds the range check that streams share for their buffer arguments.
 */
#include "engine/Files/Stream.h"

#include <stdexcept>

namespace Engine
{

void Stream::CheckRange(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count)
{
    // Subtracting, once offset is known to fit, avoids the overflow that offset + count could
    // have.
    if (offset > buffer.size() || count > buffer.size() - offset)
    {
        throw std::out_of_range("Stream: the range lies outside the buffer");
    }
}

} // namespace Engine
