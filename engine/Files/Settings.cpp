/*
 * Holds the settings as one JSON tree that files and Set write into and typed getters read from. A
 * dotted key is turned into a JSON pointer, and Find looks it up for the getters. An absent
 * setting gives the caller's fallback, while a present one of the wrong type throws SettingsError.
 * Later files and Set calls override earlier values, so the order of loading matters.
 */
#include "engine/Files/Settings.h"

#include <limits>

#include <fmt/format.h>

#include <fstream>

namespace Engine
{

namespace
{
// A dot starts a new level, so "database.key" becomes "/database/key". JSON pointers reserve '~'
// and '/', so these are escaped inside a name: "a/b.c~d" becomes "/a~1b/c~0d".
nlohmann::json::json_pointer Pointer(std::string_view key)
{
    std::string path = "/";
    for (char c : key)
    {
        if (c == '~')
        {
            path += "~0";
        }
        else if (c == '/')
        {
            path += "~1";
        }
        else
        {
            path += c == '.' ? '/' : c;
        }
    }
    return nlohmann::json::json_pointer(path);
}

// Merges objects level by level and replaces anything else whole, arrays included. Merging {"a":
// {"y": 3}} into {"a": {"x": 1, "y": 2}} gives {"a": {"x": 1, "y": 3}}.
void MergeInto(nlohmann::json& target, const nlohmann::json& source)
{
    for (const auto& [name, value] : source.items())
    {
        if (value.is_object() && target.contains(name) && target[name].is_object())
        {
            MergeInto(target[name], value);
        }
        else
        {
            target[name] = value;
        }
    }
}

[[noreturn]] void WrongType(std::string_view key, const char* expected)
{
    throw SettingsError(fmt::format("setting \"{}\" must be {}", key, expected));
}
} // namespace

Settings& Settings::Instance()
{
    static Settings settings;
    return settings;
}

void Settings::LoadFile(const std::filesystem::path& file)
{
    std::ifstream in(file);
    if (!in)
    {
        throw SettingsError(fmt::format("cannot read settings file {}", file.string()));
    }
    nlohmann::json parsed;
    try
    {
        parsed = nlohmann::json::parse(in);
    }
    catch (const nlohmann::json::parse_error& e)
    {
        throw SettingsError(fmt::format("settings file {} is not valid JSON: {}", file.string(), e.what()));
    }
    if (!parsed.is_object())
    {
        throw SettingsError(fmt::format("settings file {} must hold an object of sections", file.string()));
    }
    // Every section is checked before the merge, so a refused file leaves the current settings
    // unchanged.
    for (const auto& [name, section] : parsed.items())
    {
        if (!section.is_object())
        {
            throw SettingsError(
                fmt::format("settings file {}: section \"{}\" must be an object", file.string(), name));
        }
    }
    MergeInto(_root, parsed);
}

void Settings::Set(std::string_view key, nlohmann::json value)
{
    // Missing levels on the way are created. The value's type is not checked here but when a
    // getter reads it.
    _root[Pointer(key)] = std::move(value);
}

void Settings::Clear()
{
    _root = nlohmann::json::object();
}

bool Settings::Has(std::string_view key) const
{
    return Find(key) != nullptr;
}

const nlohmann::json* Settings::Find(std::string_view key) const
{
    auto pointer = Pointer(key);
    // Needed because at throws for a path that does not exist.
    if (!_root.contains(pointer))
    {
        return nullptr;
    }
    const auto& value = _root.at(pointer);
    // Null counts as absent, so a file can put a setting back to its built-in default by giving it
    // null. The pointer refers into the tree and must not be kept across a change to it.
    return value.is_null() ? nullptr : &value;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const
{
    const auto* value = Find(key);
    if (!value)
    {
        return std::string(fallback);
    }
    if (!value->is_string())
    {
        WrongType(key, "a string");
    }
    return value->get<std::string>();
}

long long Settings::GetInt(std::string_view key, long long fallback) const
{
    const auto* value = Find(key);
    if (!value)
    {
        return fallback;
    }
    // The JSON number 3.0 is stored as floating point and is refused here, while 3 passes.
    if (!value->is_number_integer())
    {
        WrongType(key, "an integer");
    }
    return value->get<long long>();
}

int Settings::GetInt32(std::string_view key, int fallback) const
{
    // Read in the wider type first, so that 3000000000 is reported and not cut down to 32 bits.
    const auto value = GetInt(key, fallback);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    {
        throw SettingsError("setting \"" + std::string(key) + "\" is out of range");
    }
    return static_cast<int>(value);
}

double Settings::GetDouble(std::string_view key, double fallback) const
{
    const auto* value = Find(key);
    if (!value)
    {
        return fallback;
    }
    // Integers pass as well: 3 reads as 3.0.
    if (!value->is_number())
    {
        WrongType(key, "a number");
    }
    return value->get<double>();
}

double Settings::GetDoubleInRange(std::string_view key, double fallback, double min, double max) const
{
    // The fallback goes through the range check too, so it must lie within the bounds.
    const auto value = GetDouble(key, fallback);
    // Also refuses NaN: every comparison with it is false.
    if (!(value >= min && value <= max))
    {
        throw SettingsError(fmt::format("setting \"{}\" must be at least {} and at most {}", key, min, max));
    }
    return value;
}

bool Settings::GetBool(std::string_view key, bool fallback) const
{
    const auto* value = Find(key);
    if (!value)
    {
        return fallback;
    }
    if (!value->is_boolean())
    {
        WrongType(key, "true or false");
    }
    return value->get<bool>();
}

} // namespace Engine
