/*
 * Reads and writes bytes held in memory at one shared position; writing grows the storage, and
 * seeking may leave the position beyond its end.
 */
#include "engine/Files/MemoryStream.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace Engine
{

std::size_t MemoryStream::Read(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count)
{
    CheckRange(buffer, offset, count);
    // A position past the end gives 0 here; the unsigned subtraction alone would wrap around.
    auto available = _position < _bytes.size() ? _bytes.size() - _position : 0;
    auto read = std::min(count, available);
    std::memcpy(buffer.data() + offset, _bytes.data() + _position, read);
    _position += read;
    return read;
}

void MemoryStream::Write(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count)
{
    CheckRange(buffer, offset, count);
    // With 4 bytes held, writing 2 at position 6 grows the storage to 8 and leaves zeros at 4 and
    // 5.
    if (_position + count > _bytes.size())
    {
        _bytes.resize(_position + count);
    }
    std::memcpy(_bytes.data() + _position, buffer.data() + offset, count);
    _position += count;
}

std::int64_t MemoryStream::Seek(std::int64_t offset, SeekOrigin origin)
{
    auto base = origin == SeekOrigin::Begin ? 0 : origin == SeekOrigin::Current ? Position() : Length();
    if (base + offset < 0)
    {
        throw std::out_of_range("MemoryStream: seek before the start");
    }
    _position = static_cast<std::size_t>(base + offset);
    return Position();
}

void MemoryStream::SetLength(std::int64_t length)
{
    if (length < 0)
    {
        throw std::out_of_range("MemoryStream: negative length");
    }
    _bytes.resize(static_cast<std::size_t>(length));
    // Shortening pulls a position beyond the new end back to it.
    _position = std::min(_position, _bytes.size());
}

} // namespace Engine
