#pragma once

#include "delivery/Crypt/IBundleCryptable.h"

#include <stdexcept>

// A cipher written for the tests alone: each byte XORed with the low byte of its stream
// position plus a constant, so a wrong position passed by a stream shows up in the bytes.
class PositionXorCipher final : public Courier::IBundleCryptable
{
public:
    void Encrypt(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count,
                 std::int64_t pos) override
    {
        Apply(buffer, offset, count, pos);
    }
    void Decrypt(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count,
                 std::int64_t pos) override
    {
        Apply(buffer, offset, count, pos);
    }

private:
    static void Apply(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count, std::int64_t pos)
    {
        for (std::size_t i = 0; i < count; ++i)
        {
            buffer[offset + i] ^= static_cast<std::uint8_t>(0x5a + pos + static_cast<std::int64_t>(i));
        }
    }
};

// One key byte for every position, as the game's cipher; what the content builder writes for tests.
class ByteXorCipher final : public Courier::IBundleCryptable
{
public:
    explicit ByteXorCipher(std::uint8_t key = 0x3c) : _key(key) {}
    void Encrypt(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count, std::int64_t) override
    {
        Apply(buffer, offset, count);
    }
    void Decrypt(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count, std::int64_t) override
    {
        Apply(buffer, offset, count);
    }

private:
    void Apply(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count) const
    {
        for (std::size_t i = 0; i < count; ++i)
        {
            buffer[offset + i] ^= _key;
        }
    }
    std::uint8_t _key;
};
