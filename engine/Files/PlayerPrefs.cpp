/*
 * Keeps the preferences as one JSON object in memory, filled from the file by the first access.
 * Getters, setters and deletions work on that object, and Save writes it out whole. Reload empties
 * the cache, so the next access parses the file again. The path is asked for at each load and
 * save, so the persistent-data folder should be set before the first access.
 */
#include "engine/Files/PlayerPrefs.h"

#include "engine/Files/AtomicFile.h"
#include "engine/Files/Paths.h"
#include "engine/Log/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <stdexcept>

namespace Engine
{

namespace
{
// Empty means "not read yet", which differs from an object without entries.
std::optional<nlohmann::json>& Cache()
{
    static std::optional<nlohmann::json> values;
    return values;
}

nlohmann::json& Values()
{
    auto& cache = Cache();
    if (!cache)
    {
        // Set before the file is opened, so a missing or unreadable file leaves an empty object
        // and is not tried again until Reload.
        cache = nlohmann::json::object();
        std::ifstream in(PlayerPrefs::FilePath());
        if (in)
        {
            // The false turns parse exceptions off: malformed text gives a discarded value, which
            // fails the is_object test below.
            auto parsed = nlohmann::json::parse(in, nullptr, false);
            if (parsed.is_object())
            {
                cache = std::move(parsed);
            }
            else
            {
                Log::Warning(
                    fmt::format("PlayerPrefs: ignoring unreadable {}", PlayerPrefs::FilePath().string()));
            }
        }
    }
    return *cache;
}

// The file is JSON, which holds only valid UTF-8: text that is not is refused before it is
// stored, or every later Save would fail.
void RequireValidText(std::string_view what, std::string_view text)
{
    // Building the value accepts any bytes; dump is what checks the encoding and throws
    // type_error.
    try
    {
        (void)nlohmann::json(text).dump();
    }
    catch (const nlohmann::json::type_error&)
    {
        throw std::runtime_error(fmt::format("PlayerPrefs: the {} is not valid UTF-8", what));
    }
}

// The type test comes first because get would throw on a mismatch. A missing key and a value of
// another type both give the fallback.
template <typename T> T Read(std::string_view key, T fallback, bool (nlohmann::json::*is)() const noexcept)
{
    auto& values = Values();
    auto it = values.find(std::string(key));
    if (it == values.end() || !((*it).*is)())
    {
        return fallback;
    }
    return it->get<T>();
}
} // namespace

std::filesystem::path PlayerPrefs::FilePath()
{
    return Paths::PersistentDataPath() / "prefs.json";
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value)
{
    RequireValidText("key", key);
    RequireValidText(fmt::format("value of \"{}\"", key), value);
    Values()[std::string(key)] = value;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback)
{
    return Read<std::string>(key, std::string(fallback), &nlohmann::json::is_string);
}

void PlayerPrefs::SetInt(std::string_view key, int value)
{
    RequireValidText("key", key);
    Values()[std::string(key)] = value;
}

int PlayerPrefs::GetInt(std::string_view key, int fallback)
{
    // A stored 2.5 is not an integer, so it gives the fallback rather than 2.
    return Read<int>(key, fallback, &nlohmann::json::is_number_integer);
}

void PlayerPrefs::SetFloat(std::string_view key, float value)
{
    RequireValidText("key", key);
    Values()[std::string(key)] = value;
}

float PlayerPrefs::GetFloat(std::string_view key, float fallback)
{
    // Accepts integers too: a value stored by SetInt as 3 reads as 3.0.
    return Read<float>(key, fallback, &nlohmann::json::is_number);
}

bool PlayerPrefs::HasKey(std::string_view key)
{
    return Values().contains(std::string(key));
}

void PlayerPrefs::DeleteKey(std::string_view key)
{
    Values().erase(std::string(key));
}

void PlayerPrefs::DeleteAll()
{
    // The file keeps its old entries until Save.
    Values() = nlohmann::json::object();
}

void PlayerPrefs::Save()
{
    auto file = FilePath();
    Paths::EnsureDirectory(file.parent_path());
    try
    {
        WriteFileAtomically(file, Values().dump(2));
    }
    catch (const std::runtime_error& error)
    {
        throw std::runtime_error(fmt::format("PlayerPrefs: {}", error.what()));
    }
}

void PlayerPrefs::Reload()
{
    // Changes made since the last Save are lost.
    Cache().reset();
}

} // namespace Engine
