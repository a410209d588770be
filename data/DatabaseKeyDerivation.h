#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Tessel
{

// The key SQLCipher derives from a passphrase for a database file with its default settings
// (PBKDF2-HMAC-SHA1, 64,000 iterations, 32 bytes, salted with the file's first 16 bytes),
// computed several times faster than the library does: the HMAC's padded keys are hashed once,
// every later round is one SHA-1 block, and on a CPU with the SHA instructions the key's two
// 20-byte chains run interleaved in registers. Given to the library as raw key data, it opens
// the same file with the same key; the file format does not change.
class DatabaseKeyDerivation
{
public:
    static constexpr int Iterations = 64000;
    static constexpr std::size_t KeyBytes = 32;
    static constexpr std::size_t SaltBytes = 16;

    // The raw key data ("x'<64 hex digits>'") for the existing file, or nothing when the file
    // holds no salt yet (missing or shorter than one) or the passphrase is empty or already raw
    // key data: then the library derives the key itself.
    static std::optional<std::string> RawKeyFor(const std::filesystem::path& database,
                                                std::string_view passphrase);

    // With shaInstructions false, the rounds run without the SHA instructions even where the CPU
    // has them (the way they run on other CPUs).
    static std::array<std::uint8_t, KeyBytes> Pbkdf2HmacSha1(std::string_view passphrase,
                                                             std::span<const std::uint8_t> salt, int iterations,
                                                             bool shaInstructions = true);
};

} // namespace Tessel
