/*
 * Keeps a stream's bytes in a vector and its position in a separate field. A new stream is empty
 * or takes over the bytes given to it, and starts at position 0 either way. SetPosition goes
 * through Seek, so both keep to the same bounds.
 */
#pragma once

#include "engine/Files/Stream.h"

#include <vector>

namespace Engine
{

// A stream over bytes held in memory; writes past the end grow it.
class MemoryStream final : public Stream
{
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<std::uint8_t> bytes) : _bytes(std::move(bytes)) {}

    std::size_t Read(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count) override;
    void Write(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count) override;
    std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;
    void SetLength(std::int64_t length) override;
    void Flush() override {}

    bool CanRead() const override { return true; }
    bool CanSeek() const override { return true; }
    bool CanWrite() const override { return true; }
    std::int64_t Length() const override { return static_cast<std::int64_t>(_bytes.size()); }
    std::int64_t Position() const override { return static_cast<std::int64_t>(_position); }
    void SetPosition(std::int64_t position) override { Seek(position, SeekOrigin::Begin); }

    // Refers to the live buffer, not a snapshot, so the stream must outlive the reference.
    const std::vector<std::uint8_t>& Bytes() const { return _bytes; }

private:
    std::vector<std::uint8_t> _bytes;
    std::size_t _position = 0;
};

} // namespace Engine
