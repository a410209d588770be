#pragma once

#include "engine/Core/TypeId.h"
#include "engine/Files/Stream.h"
#include "engine/Scenes/Object.h"
#include "engine/Tasks/Task.h"

#include <filesystem>
#include <unordered_map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace Engine
{

// An asset bundle: a zip archive of named objects with an index (the entry "AssetBundleIndex.json"):
//   {"isStreamedSceneAssetBundle": false, "scenes": ["Title"],
//    "objects": [{"name": "stage_01", "type": "TextAsset", "entry": "objects/stage_01",
//                 "subObjects": ["..."]}]}
// Object names are lower-case and looked up without regard to case. The types are those of
// AssetBundleObjectKinds ("TextAsset", "Texture2D", "AudioClip", "VideoClip", "Prefab",
// "AssetBundleManifest"). A scene bundle lists the names of the scenes it carries; the scenes
// themselves are built by code registered with the scene manager.
//
// The archive is read on demand through the stream it was opened from (any seekable stream,
// also one that deciphers what it reads), which the bundle keeps open while it is open. An
// object is read once and handed out again until the bundle is unloaded. Main thread only;
// asynchronous loads complete in the frame after they were asked.
class AssetBundle final : public Object
{
public:
    // Limits on what an archive may make the bundle read.
    static constexpr std::size_t MaxIndexBytes = 16u << 20;
    static constexpr std::size_t MaxObjects = 100000;
    static constexpr std::uint64_t MaxEntryBytes = 1ull << 30;

    // Opens the archive in the stream (shared with the caller, who may keep it to close it).
    // Throws std::runtime_error naming the bundle when the stream holds no readable bundle.
    static std::shared_ptr<AssetBundle> LoadFromStream(std::shared_ptr<Stream> stream, std::string name = {});
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& path);
    ~AssetBundle() override;

    bool IsStreamedSceneAssetBundle() const { return _isStreamedScene; }
    // In name order.
    std::vector<std::string> GetAllAssetNames() const;
    const std::vector<std::string>& GetAllScenePaths() const { return _scenes; }
    bool Contains(std::string_view name) const;

    // The object of that name whose type is the type asked for (Object or Asset match any),
    // or empty. Throws std::runtime_error when the object's bytes cannot be read as its type,
    // and std::logic_error once the bundle is unloaded.
    std::shared_ptr<Object> LoadAsset(std::string_view name, TypeId type);
    template <typename T> std::shared_ptr<T> LoadAsset(std::string_view name)
    {
        return std::dynamic_pointer_cast<T>(LoadAsset(name, TypeId::Of<T>()));
    }
    // The named object and its sub-objects, those of the type asked for.
    std::vector<std::shared_ptr<Object>> LoadAssetWithSubAssets(std::string_view name, TypeId type);
    Task<std::shared_ptr<Object>> LoadAssetAsync(std::string name, TypeId type);
    Task<std::vector<std::shared_ptr<Object>>> LoadAssetWithSubAssetsAsync(std::string name, TypeId type);

    // Closes the archive (and lets go of its stream); with unloadAllLoadedObjects every object
    // loaded from it is destroyed as well, otherwise they stay usable. Unloading twice does nothing.
    void Unload(bool unloadAllLoadedObjects);
    bool IsUnloaded() const { return _archive == nullptr; }

private:
    struct Entry
    {
        std::string type;
        std::uint64_t index;
        std::vector<std::string> subObjects;
    };

    AssetBundle(std::string name, zip* archive, std::shared_ptr<Stream> stream);
    void ReadIndex();
    std::vector<std::uint8_t> ReadEntry(std::uint64_t index, const std::string& name) const;
    std::uint64_t LocateEntry(const std::string& entry) const;
    std::shared_ptr<Object> Materialise(const std::string& name, const Entry& entry);

    zip* _archive;
    std::shared_ptr<Stream> _stream;
    bool _isStreamedScene = false;
    std::vector<std::string> _scenes;
    std::unordered_map<std::string, Entry> _entries;
    std::unordered_map<std::string, std::shared_ptr<Object>> _loaded;
};

} // namespace Engine
