#include "data/DatabaseKeyDerivation.h"

#include "data/detail/Pbkdf2ShaRounds.h"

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
// Two chains of 20 bytes give the 32 bytes of the key.
constexpr std::uint32_t Chains = 2;
static_assert(DatabaseKeyDerivation::KeyBytes <= Chains * DigestBytes);

detail::Sha1Words WordsOf(const SHA_CTX& state) { return {state.h0, state.h1, state.h2, state.h3, state.h4}; }

SHA_CTX StateOf(const detail::Sha1Words& words)
{
    SHA_CTX state{};
    state.h0 = words[0];
    state.h1 = words[1];
    state.h2 = words[2];
    state.h3 = words[3];
    state.h4 = words[4];
    return state;
}

void StoreWords(const detail::Sha1Words& words, std::uint8_t* out)
{
    for (std::size_t i = 0; i < words.size(); ++i)
    {
        out[4 * i] = static_cast<std::uint8_t>(words[i] >> 24);
        out[4 * i + 1] = static_cast<std::uint8_t>(words[i] >> 16);
        out[4 * i + 2] = static_cast<std::uint8_t>(words[i] >> 8);
        out[4 * i + 3] = static_cast<std::uint8_t>(words[i]);
    }
}

detail::Sha1Words LoadWords(const std::uint8_t* bytes)
{
    detail::Sha1Words words{};
    for (std::size_t i = 0; i < words.size(); ++i)
    {
        words[i] = static_cast<std::uint32_t>(bytes[4 * i]) << 24 | static_cast<std::uint32_t>(bytes[4 * i + 1]) << 16 |
                   static_cast<std::uint32_t>(bytes[4 * i + 2]) << 8 | bytes[4 * i + 3];
    }
    return words;
}

// The rounds of one chain with SHA-1's block function, for CPUs without the SHA instructions.
// After a padded key, a 20-byte digest is one block: the digest, 0x80, zeros and the message
// length in bits (64 + 20 bytes).
void RunChain(detail::Pbkdf2Chain& chain, int rounds)
{
    std::uint8_t block[BlockBytes] = {};
    block[DigestBytes] = 0x80;
    block[BlockBytes - 2] = static_cast<std::uint8_t>(((BlockBytes + DigestBytes) * 8) >> 8);
    block[BlockBytes - 1] = static_cast<std::uint8_t>((BlockBytes + DigestBytes) * 8);
    StoreWords(chain.u, block);
    const SHA_CTX inner = StateOf(chain.inner);
    const SHA_CTX outer = StateOf(chain.outer);
    SHA_CTX state = inner;
    for (int round = 0; round < rounds; ++round)
    {
        state = inner;
        SHA1_Transform(&state, block);
        StoreWords(WordsOf(state), block);
        state = outer;
        SHA1_Transform(&state, block);
        auto u = WordsOf(state);
        StoreWords(u, block);
        for (std::size_t i = 0; i < u.size(); ++i)
        {
            chain.sum[i] ^= u[i];
        }
    }
    chain.u = LoadWords(block);
    OPENSSL_cleanse(block, sizeof block);
    OPENSSL_cleanse(&state, sizeof state);
}
} // namespace

std::array<std::uint8_t, DatabaseKeyDerivation::KeyBytes>
DatabaseKeyDerivation::Pbkdf2HmacSha1(std::string_view passphrase, std::span<const std::uint8_t> salt,
                                      int iterations, bool shaInstructions)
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

    // The first round of each chain hashes the salt and the chain's number.
    std::array<detail::Pbkdf2Chain, Chains> chains{};
    std::uint8_t digest[DigestBytes];
    SHA_CTX state;
    for (std::uint32_t index = 1; index <= Chains; ++index)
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
        auto& chain = chains[index - 1];
        chain.inner = WordsOf(inner);
        chain.outer = WordsOf(outer);
        chain.u = LoadWords(digest);
        chain.sum = chain.u;
    }
    if (iterations > 1 && shaInstructions && detail::HasShaInstructions())
    {
        detail::RunTwoChains(chains, iterations - 1);
    }
    else if (iterations > 1)
    {
        for (auto& chain : chains)
        {
            RunChain(chain, iterations - 1);
        }
    }

    std::array<std::uint8_t, KeyBytes> derived{};
    std::uint8_t sums[Chains * DigestBytes];
    for (std::uint32_t i = 0; i < Chains; ++i)
    {
        StoreWords(chains[i].sum, sums + i * DigestBytes);
    }
    std::memcpy(derived.data(), sums, KeyBytes);
    OPENSSL_cleanse(key, sizeof key);
    OPENSSL_cleanse(pad, sizeof pad);
    OPENSSL_cleanse(digest, sizeof digest);
    OPENSSL_cleanse(sums, sizeof sums);
    OPENSSL_cleanse(chains.data(), sizeof chains);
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
