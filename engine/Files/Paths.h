#pragma once

#include <filesystem>

namespace Engine
{

// The program's folders. Programs set them at start (from --data-dir and --package-dir);
// the defaults are the user's data and cache folders and the built package of the sample
// content. Read and set on the main thread.
class Paths
{
public:
    // Where the player's state lives (database, preferences, downloaded bundles).
    static std::filesystem::path PersistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);
    // Files that may be thrown away at any time.
    static std::filesystem::path TemporaryCachePath();
    static void SetTemporaryCachePath(std::filesystem::path path);
    // The application package: built-in resources, shipped bundles and catalogs.
    static std::filesystem::path PackagePath();
    static void SetPackagePath(std::filesystem::path path);

    // Creates the folder (and its parents) when missing and returns it.
    static std::filesystem::path EnsureDirectory(const std::filesystem::path& path);
};

} // namespace Engine
