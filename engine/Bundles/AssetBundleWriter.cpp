/*
 * Collects objects and scene names in memory, then builds the whole zip archive in a libzip memory
 * buffer and returns its bytes. AddObject and AddScene just store; Write makes the index, adds it
 * and the objects as entries, closes the archive and reads the buffer back. Write changes no
 * member, so it can be called again after more objects were added. Index and archive must agree on
 * entry names, which both derive from an object's position.
 */
#include "engine/Bundles/AssetBundleWriter.h"

#include <nlohmann/json.hpp>
#include <zip.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace Engine
{

namespace
{
// 1980-01-01 00:00, the first time a zip entry can carry.
constexpr zip_uint16_t FixedDosTime = 0;
// A DOS date holds the day in bits 0-4, the month in bits 5-8 and the years since 1980 above them,
// so 33 is 1 January 1980.
constexpr zip_uint16_t FixedDosDate = (1 << 5) | 1;

std::string Lower(std::string text)
{
    // The lambda takes unsigned char because tolower is undefined for negative values, which bytes
    // above 127 can be as plain char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

[[noreturn]] void Fail(zip_t* archive)
{
    throw std::runtime_error(std::string("cannot write the bundle archive: ") + zip_strerror(archive));
}

void AddEntry(zip_t* archive, const std::string& entry, const std::vector<std::uint8_t>& bytes)
{
    // The final 0 means libzip neither copies nor frees the bytes, so they must stay alive until
    // the archive is closed or discarded.
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    if (!source)
    {
        Fail(archive);
    }
    auto index = zip_file_add(archive, entry.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0)
    {
        // A successful add hands the source to the archive; after a failed one it still belongs to
        // this function.
        zip_source_free(source);
        Fail(archive);
    }
    auto at = static_cast<zip_uint64_t>(index);
    // Pins time, compression level and file attributes so they do not depend on the machine. The
    // upper 16 bits of the attributes carry the Unix mode, here a regular file with permissions
    // 644.
    if (zip_file_set_dostime(archive, at, FixedDosTime, FixedDosDate, 0) != 0 ||
        zip_set_file_compression(archive, at, ZIP_CM_DEFLATE, 9) != 0 ||
        zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX, 0100644u << 16) != 0)
    {
        Fail(archive);
    }
}
} // namespace

void AssetBundleWriter::AddObject(std::string name, std::string typeName, std::vector<std::uint8_t> bytes,
                                  std::vector<std::string> subObjects)
{
    for (auto& sub : subObjects)
    {
        sub = Lower(std::move(sub));
    }
    _objects.push_back(
        {Lower(std::move(name)), std::move(typeName), std::move(bytes), std::move(subObjects)});
}

void AssetBundleWriter::AddScene(std::string sceneName)
{
    _scenes.push_back(std::move(sceneName));
}

std::vector<std::uint8_t> AssetBundleWriter::Write() const
{
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    // Entries are numbered by position, so the third object is stored as "objects/2" whatever
    // characters its name has, and equal names still get separate entries.
    for (std::size_t i = 0; i < _objects.size(); ++i)
    {
        objects.push_back({{"name", _objects[i].name},
                           {"type", _objects[i].typeName},
                           {"entry", "objects/" + std::to_string(i)},
                           {"subObjects", _objects[i].subObjects}});
    }
    nlohmann::ordered_json index = {
        {"isStreamedSceneAssetBundle", !_scenes.empty()}, {"scenes", _scenes}, {"objects", objects}};
    auto indexText = index.dump();
    std::vector<std::uint8_t> indexBytes(indexText.begin(), indexText.end());

    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!target)
    {
        throw std::runtime_error(std::string("cannot write the bundle archive: ") +
                                 zip_error_strerror(&error));
    }
    // Takes a second reference, because closing or discarding the archive releases the one it
    // holds and the buffer is read afterwards.
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (!archive)
    {
        zip_source_free(target);
        throw std::runtime_error(std::string("cannot write the bundle archive: ") +
                                 zip_error_strerror(&error));
    }
    try
    {
        AddEntry(archive, "AssetBundleIndex.json", indexBytes);
        for (std::size_t i = 0; i < _objects.size(); ++i)
        {
            AddEntry(archive, "objects/" + std::to_string(i), _objects[i].bytes);
        }
    }
    catch (...)
    {
        zip_discard(archive);
        zip_source_free(target);
        throw;
    }
    // The entries are compressed and written here, so indexBytes and the object bytes must still
    // exist. A failed close leaves the archive open, hence the discard, and its error text is
    // copied first because the archive owns it.
    if (zip_close(archive) != 0)
    {
        std::string reason = zip_strerror(archive);
        zip_discard(archive);
        zip_source_free(target);
        throw std::runtime_error("cannot write the bundle archive: " + reason);
    }
    std::vector<std::uint8_t> bytes;
    zip_stat_t stat;
    if (zip_source_stat(target, &stat) == 0 && zip_source_open(target) == 0)
    {
        bytes.resize(static_cast<std::size_t>(stat.size));
        auto read = zip_source_read(target, bytes.data(), bytes.size());
        zip_source_close(target);
        // A short read empties the result, which leads to the same exception as a failed stat or
        // open. A written archive has at least the index, so empty can stand for failure.
        if (read < 0 || static_cast<std::size_t>(read) != bytes.size())
        {
            bytes.clear();
        }
    }
    zip_source_free(target);
    if (bytes.empty())
    {
        throw std::runtime_error("cannot write the bundle archive: the written archive cannot be read back");
    }
    return bytes;
}

} // namespace Engine
