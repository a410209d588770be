/*
 * Finds resources by logical path, first among the objects registered in code and then among the
 * files of the package. Both maps live in a store fetched from the current frame loop. Every path
 * from a caller goes through Normalize before it is used as a key, so different spellings of a
 * path meet in one entry. Files are read by LoadFile, which picks the extension and decoder from
 * the table of file kinds and caches the result. LoadAll merges both sources, and the unload
 * methods destroy assets as well as dropping them.
 */
#include "engine/Assets/Resources.h"

#include "engine/Core/FrameLoop.h"
#include "engine/Files/Paths.h"
#include "engine/Assets/TextAsset.h"
#include "engine/Assets/Texture2D.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioMixer.h"
#include "engine/Video/VideoClip.h"
#include "engine/Tasks/Waits.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <span>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>

namespace Engine
{

namespace
{
// A kind of asset read from files of the resource root: its type, the file extensions tried
// in order, and how the file's bytes become the asset.
struct FileKind
{
    TypeId type;
    std::vector<std::string_view> extensions;
    std::function<std::shared_ptr<Asset>(std::string name, std::string bytes)> decode;
};

// The view points into the string and is valid only while that string lives unchanged.
std::span<const std::byte> AsBytes(const std::string& bytes)
{
    return std::as_bytes(std::span(bytes.data(), bytes.size()));
}

const std::vector<FileKind>& FileKinds()
{
    // Built once, on the first call, and never changed, so the pointers handed out by FindKind
    // stay valid.
    static const std::vector<FileKind> kinds{
        {TypeId::Of<TextAsset>(),
         {".txt", ".json", ".bytes", ".csv", ".xml", ".yaml", ".yml"},
         [](std::string name, std::string bytes)
         { return std::make_shared<TextAsset>(std::move(name), std::move(bytes)); }},
        {TypeId::Of<Texture2D>(),
         {".png"},
         [](std::string name, std::string bytes)
         { return Texture2D::FromPng(std::move(name), AsBytes(bytes)); }},
        {TypeId::Of<AudioClip>(),
         {".wav"},
         [](std::string name, std::string bytes)
         { return AudioClip::FromWav(std::move(name), AsBytes(bytes)); }},
        {TypeId::Of<AudioMixer>(),
         {".mixer"},
         [](std::string name, std::string bytes) { return AudioMixer::FromJson(std::move(name), bytes); }},
        {TypeId::Of<VideoClip>(),
         {".tvideo"},
         [](std::string name, std::string bytes)
         { return VideoClip::FromBytes(std::move(name), AsBytes(bytes)); }},
    };
    return kinds;
}

// Null means the type has no file form; such objects can be found only by registration.
const FileKind* FindKind(TypeId type)
{
    for (const auto& kind : FileKinds())
    {
        if (kind.type == type)
        {
            return &kind;
        }
    }
    return nullptr;
}

// What the loader holds for one frame loop: objects registered in code (templates and
// assets), and file assets by type and path.
struct ResourceStore
{
    explicit ResourceStore(FrameLoop&) {}
    std::map<std::string, std::shared_ptr<Object>, std::less<>> registered;
    // Keyed by type name and path, so a text and a picture may share the path "ui/menu" without
    // replacing each other.
    std::map<std::pair<std::string, std::string>, std::shared_ptr<Asset>> files;
};

ResourceStore& Store()
{
    return FrameLoop::Current().Service<ResourceStore>();
}

// The path in normal form ("a//b/./c" -> "a/b/c"), or nothing when it would leave the root.
std::optional<std::string> Normalize(std::string_view path)
{
    // Works on the text alone and does not touch the disk. "a/../b" becomes "b", while "a/../../b"
    // becomes "../b" and is refused.
    auto normal = std::filesystem::path(path).lexically_normal();
    // In normal form a relative path keeps ".." only at its front, so looking at the first element
    // is enough.
    if (normal.has_root_path() || (!normal.empty() && *normal.begin() == ".."))
    {
        return std::nullopt;
    }
    auto text = normal.generic_string();
    // "a/.." normalises to ".", which means the root; the empty string stands for it from here on.
    if (text == ".")
    {
        text.clear();
    }
    while (!text.empty() && text.back() == '/')
    {
        text.pop_back();
    }
    return text;
}

// The comparison is case-sensitive: "a.PNG" does not match ".png".
bool HasExtensionOf(const FileKind& kind, const std::filesystem::path& file)
{
    auto extension = file.extension().string();
    return std::find(kind.extensions.begin(), kind.extensions.end(), extension) != kind.extensions.end();
}

std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        throw std::runtime_error(fmt::format("Resources: cannot read {}", file.string()));
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Expects a normalised path. Only successes are cached: a miss is looked for on disk again next
// time, and an exception from reading or decoding leaves the cache as it was.
std::shared_ptr<Asset> LoadFile(const FileKind& kind, const std::string& path)
{
    auto& files = Store().files;
    const auto key = std::make_pair(kind.type.Name(), path);
    if (auto cached = files.find(key); cached != files.end())
    {
        return cached->second;
    }
    // The empty path is the root folder itself; without this test the loop would look for files
    // named just ".txt" or ".png".
    if (path.empty())
    {
        return nullptr;
    }
    const auto root = Resources::RootPath();
    for (auto extension : kind.extensions)
    {
        // The extension is appended, not replaced, so a dot in the name survives: "stage.v1" is
        // tried as "stage.v1.txt", not "stage.txt".
        auto file = root / (path + std::string(extension));
        if (std::filesystem::is_regular_file(file))
        {
            auto asset = kind.decode(std::filesystem::path(path).filename().string(), ReadFile(file));
            files.emplace(key, asset);
            return asset;
        }
    }
    return nullptr;
}

// Logical paths of the kind's files under the folder, ordered and without repeats.
std::vector<std::string> PathsUnder(const FileKind& kind, const std::string& folder)
{
    const auto root = Resources::RootPath();
    const auto start = folder.empty() ? root : root / folder;
    std::vector<std::string> paths;
    std::error_code error;
    if (!std::filesystem::is_directory(start, error))
    {
        return paths;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(start, error))
    {
        if (entry.is_regular_file() && HasExtensionOf(kind, entry.path()))
        {
            // Relative to the root and not to the folder searched, so the result can be passed to
            // LoadFile as it is. Only the last extension goes: "Json/stage.v1.json" becomes
            // "Json/stage.v1".
            auto relative = entry.path().lexically_relative(root);
            relative.replace_extension();
            paths.push_back(relative.generic_string());
        }
    }
    // Directory order is unspecified, and unique removes only neighbours, so sorting comes first.
    // "a.txt" and "a.json" both give "a"; LoadFile then chooses between them by extension order.
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}
} // namespace

std::filesystem::path Resources::RootPath()
{
    return Paths::PackagePath() / RootFolder;
}

void Resources::RegisterPrefab(std::string path, PrefabBuilder builder)
{
    // Taken before the path is moved from. A template under "UI/Button" is named "Button".
    auto name = std::filesystem::path(path).filename().string();
    RegisterAsset(std::move(path), std::make_shared<Prefab>(std::move(name), std::move(builder)));
}

void Resources::RegisterAsset(std::string path, std::shared_ptr<Object> asset)
{
    auto normal = Normalize(path);
    // An empty result means the root folder, which cannot hold an object itself.
    if (!normal || normal->empty())
    {
        throw std::logic_error(fmt::format("Resources: \"{}\" is not a path inside the resource root", path));
    }
    auto& registered = Store().registered;
    if (registered.contains(*normal))
    {
        throw std::logic_error(
            fmt::format("Resources: an object is already registered under \"{}\"", *normal));
    }
    registered.emplace(*normal, std::move(asset));
}

std::shared_ptr<Object> Resources::Load(std::string_view path, TypeId type)
{
    auto normal = Normalize(path);
    if (!normal)
    {
        return nullptr;
    }
    auto& registered = Store().registered;
    // The type must match exactly, not as a base class. A registered object of another type does
    // not hide a file at the same path.
    if (auto found = registered.find(*normal);
        found != registered.end() && found->second->GetTypeId() == type)
    {
        return found->second;
    }
    if (const auto* kind = FindKind(type))
    {
        return LoadFile(*kind, *normal);
    }
    return nullptr;
}

std::vector<std::shared_ptr<Object>> Resources::LoadAll(std::string_view folder, TypeId type)
{
    std::vector<std::shared_ptr<Object>> assets;
    auto normal = Normalize(folder);
    if (!normal)
    {
        return assets;
    }
    // The closing slash keeps the folder "UI" from matching "UI2/icon"; an empty prefix matches
    // every path.
    const auto prefix = normal->empty() ? std::string() : *normal + "/";
    // The map gives the order by path across both sources and holds one object per path.
    std::map<std::string, std::shared_ptr<Object>> found;
    for (const auto& [path, object] : Store().registered)
    {
        if (path.starts_with(prefix) && object->GetTypeId() == type)
        {
            found.emplace(path, object);
        }
    }
    if (const auto* kind = FindKind(type))
    {
        for (const auto& path : PathsUnder(*kind, *normal))
        {
            // The registered object wins, and the file is not even read.
            if (found.contains(path))
            {
                continue;
            }
            if (auto asset = LoadFile(*kind, path))
            {
                found.emplace(path, std::move(asset));
            }
        }
    }
    for (auto& [path, object] : found)
    {
        assets.push_back(std::move(object));
    }
    return assets;
}

Task<std::shared_ptr<Object>> Resources::LoadAsync(std::string path, TypeId type)
{
    // The path is a by-value parameter because the coroutine goes on after the caller's string may
    // be gone.
    co_await NextFrame();
    co_return Load(path, type);
}

void Resources::UnloadAsset(Asset& asset)
{
    // The cache may hold the last reference.
    auto keep = asset.shared_from_this();
    // Compared by identity, so an object registered under several paths loses all of them.
    std::erase_if(Store().files, [&](const auto& entry) { return entry.second.get() == &asset; });
    std::erase_if(Store().registered, [&](const auto& entry) { return entry.second.get() == &asset; });
    Destroy(asset);
}

std::size_t Resources::UnloadUnusedAssets()
{
    // A count of 1 is the cache's own reference; weak references do not count. Registered objects
    // are not examined, so they stay.
    auto unused = [](const auto& entry) { return entry.second.use_count() == 1; };
    auto& files = Store().files;
    std::size_t released = 0;
    for (auto it = files.begin(); it != files.end();)
    {
        if (unused(*it))
        {
            // Destroyed before the erase, which releases the last reference; erase then returns
            // the next valid iterator.
            Destroy(*it->second);
            it = files.erase(it);
            ++released;
        }
        else
        {
            ++it;
        }
    }
    return released;
}

} // namespace Engine
