#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine
{

class SettingsError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The program's settings: a JSON object of sections, so the setting "database.key" is
// written {"database": {"key": "…"}}. Every reader passes the setting's built-in default,
// which holds when the setting is absent. Main thread only.
class Settings
{
public:
    static Settings& Instance();

    // Merges a settings file over the current values; a missing or malformed file, or a
    // top level that is not an object of sections, is an error naming the file.
    void LoadFile(const std::filesystem::path& file);
    void Set(std::string_view key, nlohmann::json value);
    void Clear();
    bool Has(std::string_view key) const;

    std::string GetString(std::string_view key, std::string_view fallback) const;
    long long GetInt(std::string_view key, long long fallback) const;
    // As GetInt; a value outside the 32-bit range is an error naming the setting.
    int GetInt32(std::string_view key, int fallback) const;
    double GetDouble(std::string_view key, double fallback) const;
    // As GetDouble; a value below min or above max (or NaN) is an error naming the setting
    // and its range.
    double GetDoubleInRange(std::string_view key, double fallback, double min, double max) const;
    bool GetBool(std::string_view key, bool fallback) const;

private:
    const nlohmann::json* Find(std::string_view key) const;
    nlohmann::json _root = nlohmann::json::object();
};

} // namespace Engine
