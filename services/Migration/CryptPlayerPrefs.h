#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Tessel
{

// Player preferences whose values are encrypted: each value is stored in Engine::PlayerPrefs
// under its key as Base64 of nonce (12 bytes), AES-256-GCM cipher text and tag (16 bytes),
// the key name bound in as associated data so values cannot be swapped between keys. The
// cipher key is the SHA-256 of the setting "migration.prefsKey" (built in, scrambled). A
// value that is missing, altered or written under another key reads as the fallback, with
// a warning that names the preference key only. Main thread only; Save writes the file.
class CryptPlayerPrefs
{
public:
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view fallback = "");
    static void SetLong(std::string_view key, std::int64_t value);
    static std::int64_t GetLong(std::string_view key, std::int64_t fallback = 0);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void Save();
};

} // namespace Tessel
