#include "data/DatabaseKeyDerivation.h"

// Rounds of one block each need SHA-1's block function, which has no EVP form.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace Tessel
{

namespace
{
constexpr std::size_t BlockBytes = SHA_CBLOCK;
constexpr std::size_t DigestBytes = SHA_DIGEST_LENGTH;

void StoreDigest(const SHA_CTX& state, std::uint8_t* out)
{
    const SHA_LONG words[] = {state.h0, state.h1, state.h2, state.h3, state.h4};
    for (std::size_t i = 0; i < 5; ++i)
    {
        out[4 * i] = static_cast<std::uint8_t>(words[i] >> 24);
        out[4 * i + 1] = static_cast<std::uint8_t>(words[i] >> 16);
        out[4 * i + 2] = static_cast<std::uint8_t>(words[i] >> 8);
        out[4 * i + 3] = static_cast<std::uint8_t>(words[i]);
    }
}
} // namespace

std::array<std::uint8_t, DatabaseKeyDerivation::KeyBytes>
DatabaseKeyDerivation::Pbkdf2HmacSha1(std::string_view passphrase, std::span<const std::uint8_t> salt,
                                      int iterations)
{
    std::uint8_t key[BlockBytes] = {};
    if (passphrase.size() > BlockBytes)
    {
        SHA1(reinterpret_cast<const unsigned char*>(passphrase.data()), passphrase.size(), key);
    }
    else
    {
        std::memcpy(key, passphrase.data(), passphrase.size());
    }
    std::uint8_t pad[BlockBytes];
    SHA_CTX inner;
    SHA_CTX outer;
    for (std::size_t i = 0; i < BlockBytes; ++i)
    {
        pad[i] = key[i] ^ 0x36;
    }
    SHA1_Init(&inner);
    SHA1_Update(&inner, pad, BlockBytes);
    for (std::size_t i = 0; i < BlockBytes; ++i)
    {
        pad[i] = key[i] ^ 0x5c;
    }
    SHA1_Init(&outer);
    SHA1_Update(&outer, pad, BlockBytes);

    // After a padded key, a 20-byte digest is one block: the digest, 0x80, zeros and the
    // message length in bits (64 + 20 bytes).
    std::uint8_t block[BlockBytes] = {};
    block[DigestBytes] = 0x80;
    block[BlockBytes - 2] = static_cast<std::uint8_t>(((BlockBytes + DigestBytes) * 8) >> 8);
    block[BlockBytes - 1] = static_cast<std::uint8_t>((BlockBytes + DigestBytes) * 8);

    std::array<std::uint8_t, KeyBytes> derived{};
    std::uint8_t digest[DigestBytes];
    std::uint8_t sum[DigestBytes];
    SHA_CTX state;
    for (std::uint32_t index = 1, done = 0; done < KeyBytes; ++index)
    {
        const std::uint8_t counter[] = {
            static_cast<std::uint8_t>(index >> 24), static_cast<std::uint8_t>(index >> 16),
            static_cast<std::uint8_t>(index >> 8), static_cast<std::uint8_t>(index)};
        state = inner;
        SHA1_Update(&state, salt.data(), salt.size());
        SHA1_Update(&state, counter, sizeof counter);
        SHA1_Final(digest, &state);
        state = outer;
        SHA1_Update(&state, digest, DigestBytes);
        SHA1_Final(digest, &state);
        std::memcpy(sum, digest, DigestBytes);
        for (int round = 1; round < iterations; ++round)
        {
            std::memcpy(block, digest, DigestBytes);
            state = inner;
            SHA1_Transform(&state, block);
            StoreDigest(state, block);
            state = outer;
            SHA1_Transform(&state, block);
            StoreDigest(state, digest);
            for (std::size_t i = 0; i < DigestBytes; ++i)
            {
                sum[i] ^= digest[i];
            }
        }
        auto count = std::min<std::size_t>(DigestBytes, KeyBytes - done);
        std::memcpy(derived.data() + done, sum, count);
        done += static_cast<std::uint32_t>(count);
    }
    OPENSSL_cleanse(key, sizeof key);
    OPENSSL_cleanse(pad, sizeof pad);
    OPENSSL_cleanse(block, sizeof block);
    OPENSSL_cleanse(digest, sizeof digest);
    OPENSSL_cleanse(sum, sizeof sum);
    OPENSSL_cleanse(&inner, sizeof inner);
    OPENSSL_cleanse(&outer, sizeof outer);
    OPENSSL_cleanse(&state, sizeof state);
    return derived;
}

std::optional<std::string> DatabaseKeyDerivation::RawKeyFor(const std::filesystem::path& database,
                                                            std::string_view passphrase)
{
    if (passphrase.empty() || passphrase.starts_with("x'"))
    {
        return std::nullopt;
    }
    std::uint8_t salt[SaltBytes];
    std::ifstream file(database, std::ios::binary);
    if (!file.read(reinterpret_cast<char*>(salt), SaltBytes))
    {
        return std::nullopt;
    }
    auto key = Pbkdf2HmacSha1(passphrase, salt, Iterations);
    std::string raw;
    raw.reserve(2 * KeyBytes + 3);
    raw = "x'";
    for (auto byte : key)
    {
        fmt::format_to(std::back_inserter(raw), "{:02X}", byte);
    }
    raw += '\'';
    OPENSSL_cleanse(key.data(), key.size());
    return raw;
}

} // namespace Tessel
