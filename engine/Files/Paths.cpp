/*
 * Answers where the program's folders are: a path that was set wins, otherwise a default is worked
 * out again on each call. The overrides sit in one static struct shared by the getters and
 * setters. Setting a path creates no folder; callers use EnsureDirectory for that.
 */
#include "engine/Files/Paths.h"

#include <cstdlib>
#include <optional>

namespace Engine
{

namespace
{
struct Folders
{
    std::optional<std::filesystem::path> persistent;
    std::optional<std::filesystem::path> cache;
    std::optional<std::filesystem::path> package;
};

Folders& State()
{
    static Folders folders;
    return folders;
}

std::filesystem::path UserFolder(const char* variable, const char* fallbackUnderHome)
{
    // A variable that is set but empty counts as unset. With XDG_DATA_HOME=/data the result is
    // /data/tessel.
    if (const char* value = std::getenv(variable); value && *value)
    {
        return std::filesystem::path(value) / "tessel";
    }
    const char* home = std::getenv("HOME");
    // With HOME=/home/me and ".local/share" this gives /home/me/.local/share/tessel; without HOME
    // it is relative to the working directory.
    return std::filesystem::path(home && *home ? home : ".") / fallbackUnderHome / "tessel";
}
} // namespace

std::filesystem::path Paths::PersistentDataPath()
{
    auto& folders = State();
    return folders.persistent ? *folders.persistent : UserFolder("XDG_DATA_HOME", ".local/share");
}

void Paths::SetPersistentDataPath(std::filesystem::path path)
{
    State().persistent = std::move(path);
}

std::filesystem::path Paths::TemporaryCachePath()
{
    auto& folders = State();
    return folders.cache ? *folders.cache : UserFolder("XDG_CACHE_HOME", ".cache");
}

void Paths::SetTemporaryCachePath(std::filesystem::path path)
{
    State().cache = std::move(path);
}

std::filesystem::path Paths::PackagePath()
{
    auto& folders = State();
    return folders.package ? *folders.package : std::filesystem::path(TESSEL_DEFAULT_PACKAGE_DIR);
}

void Paths::SetPackagePath(std::filesystem::path path)
{
    State().package = std::move(path);
}

std::filesystem::path Paths::EnsureDirectory(const std::filesystem::path& path)
{
    // An existing folder is no error; a failure throws std::filesystem::filesystem_error.
    std::filesystem::create_directories(path);
    return path;
}

} // namespace Engine
