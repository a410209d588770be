#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace Engine
{

enum class SeekOrigin
{
    Begin,
    Current,
    End,
};

// A sequence of bytes read or written at a position, as files and memory buffers are. The
// buffer arguments name a range [offset, offset + count) of the span; a range outside it
// throws std::out_of_range. Errors of the underlying medium throw std::runtime_error.
// Not thread-safe; used from one thread at a time.
class Stream
{
public:
    virtual ~Stream() = default;

    // Reads up to count bytes into buffer[offset...]; returns how many were read, 0 at the end.
    virtual std::size_t Read(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count) = 0;
    // Writes count bytes of buffer[offset...] at the position. Streams that cannot write throw
    // std::logic_error. The span is mutable so that transforming streams may work in place.
    virtual void Write(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count) = 0;
    // Moves the position and returns the new one; a position before the start throws
    // std::out_of_range.
    virtual std::int64_t Seek(std::int64_t offset, SeekOrigin origin) = 0;
    virtual void SetLength(std::int64_t length) = 0;
    virtual void Flush() = 0;

    virtual bool CanRead() const = 0;
    virtual bool CanSeek() const = 0;
    virtual bool CanWrite() const = 0;
    virtual std::int64_t Length() const = 0;
    virtual std::int64_t Position() const = 0;
    virtual void SetPosition(std::int64_t position) = 0;

protected:
    static void CheckRange(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count);
};

} // namespace Engine
