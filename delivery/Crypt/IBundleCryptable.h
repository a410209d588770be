#pragma once

#include <cstdint>
#include <span>

namespace Courier
{

// The cipher of a source's catalog, manifest and (optionally) bundle files. Both operations
// transform buffer[offset, offset + count) in place; streamPos is the position in the ciphered
// stream of buffer[offset], for ciphers that depend on it.
class IBundleCryptable
{
public:
    virtual ~IBundleCryptable() = default;
    virtual void Encrypt(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count,
                         std::int64_t streamPos) = 0;
    virtual void Decrypt(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count,
                         std::int64_t streamPos) = 0;
};

} // namespace Courier
