#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace ZQ
{

// AES-256 in counter mode over byte arrays. The cipher key is the SHA-256 digest of the
// given key bytes; the IV is the first counter block, counted up as one 128-bit big-endian
// number per block. An IV shorter than 16 bytes is padded with zero bytes, a longer one is
// cut to 16. Encrypt and Decrypt are the same transformation; output length = input length.
class Aes256CtrEncryptor
{
public:
    using Bytes = std::vector<std::uint8_t>;
    // The cipher key: the SHA-256 digest of the key bytes.
    using Key = std::array<std::uint8_t, 32>;

    static Bytes Encrypt(const Bytes& plainBytes, const Bytes& keyBytes, const Bytes& iv);
    static Bytes Decrypt(const Bytes& cipherBytes, const Bytes& keyBytes, const Bytes& iv);
    // The same with the key derived once beforehand, for callers that use one key often.
    static Key DeriveKey(const Bytes& keyBytes);
    static Bytes Transform(const Bytes& input, const Key& key, const Bytes& iv);
    // New bytes from the cryptographically secure generator on every call.
    static Bytes GenerateIV(int length);
    static Bytes GenerateRandom(int length);
};

} // namespace ZQ
