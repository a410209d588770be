#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine
{

// Small key-value preferences of the player, kept in "prefs.json" in the persistent-data
// folder. Values are read from the file on first use and written back by Save (atomically:
// a temporary file flushed to disk and renamed over the old one), so they survive a restart.
// Save throws std::runtime_error when the file cannot be written (a full disk, a missing
// right) and leaves the file as it was. The setters throw the same error for text that JSON
// cannot hold ("PlayerPrefs: the value of "<key>" is not valid UTF-8", "PlayerPrefs: the key
// is not valid UTF-8") and store nothing then, so one bad value never blocks later saves.
// Main thread only.
class PlayerPrefs
{
public:
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view fallback = "");
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int fallback = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float fallback = 0);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();

    // Forgets what was read, so the next access reads the file again (a "restart").
    static void Reload();
    static std::filesystem::path FilePath();
};

} // namespace Engine
