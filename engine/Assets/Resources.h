#pragma once

#include "engine/Assets/Asset.h"
#include "engine/Assets/Prefab.h"
#include "engine/Tasks/Task.h"
#include "engine/Core/TypeId.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

// The built-in resources of the application package, for the current frame loop. Assets are
// found by a logical path without extension, relative to the resource root and written
// with "/" ("Json/stage_001"):
//   TextAsset     a file under Paths::PackagePath()/"Resources" with a text extension
//                 (.txt .json .bytes .csv .xml .yaml .yml, tried in that order);
//   Texture2D     a .png file;  AudioClip  a .wav file;  AudioMixer  a .mixer file;
//   VideoClip     a .tvideo file;
//   Prefab        an object template registered in code under its path;
//   any object    registered in code under its path (RegisterAsset), found for its own type.
// A loaded asset is kept and handed out again until it is unloaded. A path that is absolute
// or climbs out of the root ("..") finds nothing. Misses are answered with an empty result,
// not logged: the caller reports them; a file that cannot be decoded throws
// std::runtime_error. Registrations and the cache belong to the loop, so each loop (and each
// test) starts empty. Main thread only.
class Resources
{
public:
    static constexpr std::string_view RootFolder = "Resources";

    // Paths::PackagePath() / RootFolder.
    static std::filesystem::path RootPath();

    // Registers a template under the path. Throws std::logic_error for a path already taken.
    static void RegisterPrefab(std::string path, PrefabBuilder builder);
    // Registers an object (an asset made in code) under the path; it is found before files.
    // Throws std::logic_error for a path already taken.
    static void RegisterAsset(std::string path, std::shared_ptr<Object> asset);

    // The resource at the path as an object of the type, or empty.
    static std::shared_ptr<Object> Load(std::string_view path, TypeId type);
    template <typename T> static std::shared_ptr<T> Load(std::string_view path)
    {
        return std::dynamic_pointer_cast<T>(Load(path, TypeId::Of<T>()));
    }

    // Every resource of the type in the folder and its subfolders, ordered by path; empty when
    // there is none. The empty folder is the whole root.
    static std::vector<std::shared_ptr<Object>> LoadAll(std::string_view folder, TypeId type);

    // Load, completed in the frame after it was asked (the file itself is read then, on the
    // main thread).
    static Task<std::shared_ptr<Object>> LoadAsync(std::string path, TypeId type);

    // Drops the asset from the cache and destroys it (references to it read as empty); the
    // next load of its path reads the file again. An asset not from this loader is only
    // destroyed.
    static void UnloadAsset(Asset& asset);
    // Drops and destroys every cached asset that nothing outside the cache holds any more;
    // returns how many.
    static std::size_t UnloadUnusedAssets();
};

} // namespace Engine
