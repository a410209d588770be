/*
 * Loads objects by name from a zip archive that is described by a JSON index entry. LoadFromStream
 * opens the archive and reads the whole index up front, so a malformed bundle fails there, while
 * object data is read on first request and then cached. Names are lower-cased both when indexed
 * and when looked up, which makes lookups ignore case. A null _archive marks the bundle as
 * unloaded, and from then on loading throws.
 */
#include "engine/Bundles/AssetBundle.h"

#include "engine/Bundles/AssetBundleObjectKinds.h"
#include "engine/Bundles/detail/StreamZipSource.h"
#include "engine/Files/FileStream.h"
#include "engine/Tasks/Waits.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <zip.h>

#include <algorithm>
#include <stdexcept>

namespace Engine
{

namespace
{
constexpr const char* IndexEntry = "AssetBundleIndex.json";

std::string Lower(std::string_view text)
{
    std::string lower(text);
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}
} // namespace

AssetBundle::AssetBundle(std::string name, zip* archive, std::shared_ptr<Stream> stream)
    : Object(std::move(name)), _archive(archive), _stream(std::move(stream))
{
}

AssetBundle::~AssetBundle()
{
    // Runs before the members are destroyed, so the bundle still holds the stream while the
    // archive closes. zip_discard closes without writing anything back. Loaded objects are merely
    // released here, not destroyed as Unload can do.
    if (_archive)
    {
        zip_discard(_archive);
    }
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromStream(std::shared_ptr<Stream> stream, std::string name)
{
    if (!stream)
    {
        throw std::runtime_error(fmt::format("asset bundle \"{}\": no stream to read", name));
    }
    zip* archive = nullptr;
    try
    {
        archive = detail::OpenZipFromStream(stream);
    }
    catch (const std::exception& e)
    {
        throw std::runtime_error(
            fmt::format("asset bundle \"{}\" is not a readable archive: {}", name, e.what()));
    }
    // The bundle owns the archive before the index is read, so when ReadIndex throws, the
    // destructor closes it.
    std::shared_ptr<AssetBundle> bundle(new AssetBundle(std::move(name), archive, std::move(stream)));
    bundle->ReadIndex();
    return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& path)
{
    return LoadFromStream(std::make_shared<FileStream>(path, FileStream::Mode::Read),
                          path.filename().string());
}

// ReadIndex calls this for each object, so an index that names an absent entry fails the load of
// the whole bundle, and later reads go straight to the stored number.
std::uint64_t AssetBundle::LocateEntry(const std::string& entry) const
{
    auto index = zip_name_locate(_archive, entry.c_str(), 0);
    if (index < 0)
    {
        throw std::runtime_error(fmt::format("asset bundle \"{}\" has no entry \"{}\"", Name(), entry));
    }
    return static_cast<std::uint64_t>(index);
}

std::vector<std::uint8_t> AssetBundle::ReadEntry(std::uint64_t index, const std::string& name) const
{
    if (!_archive)
    {
        throw std::logic_error(fmt::format("asset bundle \"{}\" is unloaded", Name()));
    }
    zip_stat_t stat;
    // libzip flags which fields it filled in, and the size may be used only when its flag is set.
    if (zip_stat_index(_archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
    {
        throw std::runtime_error(fmt::format("asset bundle \"{}\": cannot read \"{}\"", Name(), name));
    }
    // The size comes from the archive, so it is limited before a buffer of that size is allocated.
    if (stat.size > MaxEntryBytes)
    {
        throw std::runtime_error(fmt::format("asset bundle \"{}\": \"{}\" is too large", Name(), name));
    }
    zip_file_t* file = zip_fopen_index(_archive, index, 0);
    if (!file)
    {
        throw std::runtime_error(
            fmt::format("asset bundle \"{}\": cannot open \"{}\": {}", Name(), name, zip_strerror(_archive)));
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stat.size));
    auto read = zip_fread(file, bytes.data(), bytes.size());
    // The text belongs to the open file, so it is copied before zip_fclose.
    std::string reason = read < 0 ? zip_file_strerror(file) : "";
    zip_fclose(file);
    // Fewer bytes than announced count as an error too, so callers get either the full entry or an
    // exception. An empty entry gives an empty vector.
    if (read < 0 || static_cast<std::uint64_t>(read) != stat.size)
    {
        throw std::runtime_error(fmt::format("asset bundle \"{}\": cannot read \"{}\": {}", Name(), name,
                                             reason.empty() ? "short read" : reason));
    }
    return bytes;
}

void AssetBundle::ReadIndex()
{
    auto fail = [this](const std::string& why)
    { throw std::runtime_error(fmt::format("asset bundle \"{}\": {}", Name(), why)); };
    zip_stat_t stat;
    if (zip_stat(_archive, IndexEntry, 0, &stat) != 0)
    {
        fail("no index");
    }
    if (stat.size > MaxIndexBytes)
    {
        fail("the index is too large");
    }
    auto bytes = ReadEntry(stat.index, IndexEntry);
    // With exceptions turned off, bad JSON yields a discarded value, which is not an object and so
    // fails the next check.
    auto index = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!index.is_object() || !index.value("objects", nlohmann::json()).is_array())
    {
        fail("the index is not a JSON object with \"objects\"");
    }
    _isStreamedScene = index.value("isStreamedSceneAssetBundle", false);
    for (const auto& scene : index.value("scenes", nlohmann::json::array()))
    {
        if (!scene.is_string())
        {
            fail("a scene name is not a string");
        }
        _scenes.push_back(scene.get<std::string>());
    }
    const auto& objects = index["objects"];
    if (objects.size() > MaxObjects)
    {
        fail("the index lists too many objects");
    }
    for (const auto& object : objects)
    {
        // A missing key yields null, which is not a string, so absent and wrongly typed fields are
        // caught by the same test.
        if (!object.is_object() || !object.value("name", nlohmann::json()).is_string() ||
            !object.value("type", nlohmann::json()).is_string() ||
            !object.value("entry", nlohmann::json()).is_string())
        {
            fail("an object lacks its name, type or entry");
        }
        Entry entry{object["type"].get<std::string>(), LocateEntry(object["entry"].get<std::string>()), {}};
        for (const auto& sub : object.value("subObjects", nlohmann::json::array()))
        {
            if (!sub.is_string())
            {
                fail("a sub-object name is not a string");
            }
            // Sub-objects are kept as names and are not checked against the index here;
            // LoadAssetWithSubAssets resolves them later.
            entry.subObjects.push_back(Lower(sub.get<std::string>()));
        }
        _entries.emplace(Lower(object["name"].get<std::string>()), std::move(entry));
    }
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, entry] : _entries)
    {
        names.push_back(name);
    }
    // Sorting makes the result independent of the container's order. The names are the lower-case
    // keys, not the spelling in the index.
    std::sort(names.begin(), names.end());
    return names;
}

bool AssetBundle::Contains(std::string_view name) const
{
    // Asks the index alone, which Unload keeps, so this can still be true for a bundle that no
    // longer loads anything.
    return _entries.contains(Lower(name));
}

// Expects the lower-case key as the name, since that is also the cache key. Repeated loads return
// the same object until Unload, and a read that throws leaves nothing in the cache.
std::shared_ptr<Object> AssetBundle::Materialise(const std::string& name, const Entry& entry)
{
    if (auto found = _loaded.find(name); found != _loaded.end())
    {
        return found->second;
    }
    auto object = AssetBundleObjectKinds::Read(entry.type, name, ReadEntry(entry.index, name));
    _loaded.emplace(name, object);
    return object;
}

std::shared_ptr<Object> AssetBundle::LoadAsset(std::string_view name, TypeId type)
{
    if (!_archive)
    {
        throw std::logic_error(fmt::format("asset bundle \"{}\" is unloaded", Name()));
    }
    auto key = Lower(name);
    auto found = _entries.find(key);
    // An unknown name and a type that does not fit both give null rather than an exception, and
    // the type is tested before any data is read.
    if (found == _entries.end() || !AssetBundleObjectKinds::Matches(found->second.type, type))
    {
        return nullptr;
    }
    return Materialise(key, found->second);
}

std::vector<std::shared_ptr<Object>> AssetBundle::LoadAssetWithSubAssets(std::string_view name, TypeId type)
{
    std::vector<std::shared_ptr<Object>> objects;
    if (auto main = LoadAsset(name, type))
    {
        objects.push_back(std::move(main));
        // The lookup cannot miss, because LoadAsset has just found the same key. Without a main
        // object of the wanted type the result stays empty, even if a sub-object would fit.
        for (const auto& sub : _entries.find(Lower(name))->second.subObjects)
        {
            // Sub-objects that are unknown or of another type are skipped. Their own sub-objects
            // are not followed.
            if (auto object = LoadAsset(sub, type))
            {
                objects.push_back(std::move(object));
            }
        }
    }
    return objects;
}

Task<std::shared_ptr<Object>> AssetBundle::LoadAssetAsync(std::string name, TypeId type)
{
    // The coroutine holds a reference to the bundle, so it outlives the wait even if the caller
    // lets go. Unloading meanwhile is not prevented: LoadAsset then throws inside the task. The
    // read itself is done in one go after the wait.
    auto self = std::static_pointer_cast<AssetBundle>(shared_from_this());
    co_await NextFrame();
    co_return self->LoadAsset(name, type);
}

Task<std::vector<std::shared_ptr<Object>>> AssetBundle::LoadAssetWithSubAssetsAsync(std::string name,
                                                                                    TypeId type)
{
    auto self = std::static_pointer_cast<AssetBundle>(shared_from_this());
    co_await NextFrame();
    co_return self->LoadAssetWithSubAssets(name, type);
}

void AssetBundle::Unload(bool unloadAllLoadedObjects)
{
    if (!_archive)
    {
        return;
    }
    // The archive is closed before the stream is released, in the same order as in the destructor.
    // Clearing the pointer makes a second Unload return early and keeps the destructor from
    // closing the archive again.
    zip_discard(_archive);
    _archive = nullptr;
    _stream.reset();
    if (unloadAllLoadedObjects)
    {
        for (auto& [name, object] : _loaded)
        {
            Destroy(*object);
        }
    }
    // The cache is dropped in both cases; objects that were not destroyed live on for as long as
    // others hold them.
    _loaded.clear();
}

} // namespace Engine
