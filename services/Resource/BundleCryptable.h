#pragma once

#include "delivery/Crypt/IBundleCryptable.h"

#include <array>
#include <cstdint>

namespace Tessel
{

// The game's bundle cipher: every byte XORed with one key byte, whatever its position, so any
// block of a ciphered file deciphers on its own. The key is not stored: it is rebuilt from two
// tables (data and shift amounts) as decimal hundreds, tens and units. The content builder
// ciphers with the same class.
class BundleCryptable final : public Courier::IBundleCryptable
{
public:
    void Encrypt(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count,
                 std::int64_t streamPos) override;
    void Decrypt(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count,
                 std::int64_t streamPos) override;

    // Each data entry shifted right by its shift amount gives one decimal digit; the low 8 bits
    // of the number they make.
    static std::uint8_t DeObfuscateKey(const std::array<int, 3>& data, const std::array<int, 3>& shifts);
    static std::uint8_t Key();

private:
    static void Transform(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count);
};

} // namespace Tessel
